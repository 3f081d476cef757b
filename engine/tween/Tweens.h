#pragma once
// Creating tweens. Every factory makes a tween in the current engine's TweenManager and returns
// a weak handle to configure it fluently:
//
//   Tweens::LocalMove(node, {0, 50, 0}, 1.f).SetRelative().SetEase(Ease::OutBack).SetDelay(0.2f)
//       .OnComplete([] { ... });
//   Tweens::Sequence().Append(Tweens::Scale(panel, 1.f, 1.2f).SetEase(Ease::InOutBack))
//       .Join(Tweens::Fade(panel, 1.f, 0.5f)).OnComplete([] { ... });
//
// Lifecycle of a tween (times in seconds of game time, or real time after SetUpdate(true)):
//   created     made by a factory; it advances from the next tweens phase (TweenManager.h says
//               exactly when). Settings may still change.
//   delay       SetDelay seconds pass (once, not per loop).
//   start       OnStart runs, then the start value is read from the target (relative mode:
//               end = start + the given value; a punch oscillates around this start value).
//   running     each frame the value is set to start + (end - start) * ease(t); OnUpdate after.
//               Loops restart from the start value (or play backwards with LoopType::Yoyo).
//   complete    on the frame its time is up the exact end value is set and OnComplete runs
//               once; the handle becomes inactive. Endless tweens never complete by themselves.
//   killed      Kill(false) stops it where it is without callbacks; a destroyed target node
//               or link ends it the same way.
// Easing is OutQuad unless set. Node tweens leave the node's other properties alone; X/Y
// variants touch one axis only, so two of them can run on one node at once.
//
// Generic tweens read and write through a getter and a setter, so widgets are tweened by their
// own accessors (an image's colour or fill amount, a text's colour). `link`, when given, ties the
// tween's life to that object (the widget component, usually) and is its target for
// IsTweening/Kill; with null the lambdas must stay valid for as long as the tween may run.
#include <functional>

#include "engine/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class Node;
class Object;

class Tweens {
public:
    static Tween Move(Node* node, Vec3 worldPosition, float seconds);
    static Tween MoveX(Node* node, float worldX, float seconds);
    static Tween MoveY(Node* node, float worldY, float seconds);
    static Tween LocalMove(Node* node, Vec3 localPosition, float seconds);
    static Tween LocalMoveX(Node* node, float x, float seconds);
    static Tween LocalMoveY(Node* node, float y, float seconds);
    static Tween Scale(Node* node, Vec3 scale, float seconds);
    static Tween Scale(Node* node, float uniformScale, float seconds);
    // Local z rotation in degrees (counter-clockwise).
    static Tween Rotate(Node* node, float degrees, float seconds, RotateMode mode = RotateMode::Shortest);
    // Node::opacity, which multiplies everything the node and its subtree draw.
    static Tween Fade(Node* node, float opacity, float seconds);
    // Shakes the scale around its start value and ends exactly on it. punch: the largest offset
    // (negative shrinks first); vibrato: swings over the whole punch (toward and away from the
    // punch direction, amplitude decaying linearly to zero); elasticity 0..1: how far the swings
    // away from the punch go relative to those toward it.
    static Tween PunchScale(Node* node, Vec3 punch, float seconds, int vibrato = 10, float elasticity = 1);

    static Tween FloatTo(Object* link, std::function<float()> get, std::function<void(float)> set, float to,
                         float seconds);
    static Tween VectorTo(Object* link, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
                          float seconds);
    static Tween ColorTo(Object* link, std::function<Color()> get, std::function<void(Color)> set, Color to,
                         float seconds);
    // Only the alpha of a colour property; red, green and blue are left as the widget has them.
    static Tween AlphaTo(Object* link, std::function<Color()> get, std::function<void(Color)> set, float alpha,
                         float seconds);

    // Any tween or sequence whose target (node, or link of a generic tween) or id is this key.
    static bool IsTweening(const void* targetOrId);
    static int Kill(const void* targetOrId, bool complete = false);
    static void KillAll();

    // Declared last: inside this class the name Sequence means this function from here on.
    static engine::Sequence Sequence();
};

}  // namespace engine
