/*
 * Builds tweens and sequences by filling in records of the current engine's TweenManager and
 * handing back handles to them. Node shortcuts name a property the manager reads and writes
 * itself, while the accessor versions wrap a getter and setter in lambdas that pack values into a
 * TweenValue. Only the destination is stored here; the start value is read when the tween first
 * starts, so options chained onto the handle still count. When no engine is running or an argument
 * is missing, the factories log and return an empty handle, on which later calls do nothing.
 */
#include "engine/tween/Tweens.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// Logs an error when there is no engine, so the calls that should stay silent then (IsTweening,
// Kill, KillAll) check HasCurrent themselves.
TweenManager* Manager() {
    if (!Engine::HasCurrent()) {
        Log::Error("Tweens: no engine is running");
        return nullptr;
    }
    return &Engine::Current().tweens();
}

TweenValue Value(Vec3 v) {
    TweenValue out;
    out.v[0] = v.x;
    out.v[1] = v.y;
    out.v[2] = v.z;
    return out;
}

TweenValue Value(float f) {
    TweenValue out;
    out.v[0] = f;
    return out;
}

// The r, g, b, a order must match the way ColorTo's setter unpacks the components.
TweenValue Value(Color c) {
    TweenValue out;
    out.v[0] = c.r;
    out.v[1] = c.g;
    out.v[2] = c.b;
    out.v[3] = c.a;
    return out;
}

// Bits tested by the manager when it writes a position: 1 is x, 2 is y, 4 is z, so 7 writes the
// whole vector.
constexpr std::uint8_t AXIS_X = 1, AXIS_Y = 2, ALL_AXES = 7;

// Both checks come before NewCore, because a new record joins the active list at once and would be
// stepped even if no handle to it were returned.
TweenCore* NewNodeCore(const char* what, Node* node, TweenProperty property, TweenValue to, int components,
                       std::uint8_t axes, float seconds) {
    TweenManager* manager = Manager();
    if (manager == nullptr) return nullptr;
    if (node == nullptr) {
        Log::Warning(std::string("Tweens::") + what + ": no target node");
        return nullptr;
    }
    TweenCore& c = manager->NewCore(TweenKind::Value);
    c.property = property;
    c.node = node;
    // Makes the node itself a key for IsTweening and Kill, independent of any SetId.
    c.target = node;
    c.to = to;
    c.components = components;
    c.axes = axes;
    // Zero, negative and NaN durations all become 0; such a tween writes its end value on the
    // first step after its delay.
    c.duration = seconds > 0 ? seconds : 0;
    return &c;
}

Tween NodeTween(const char* what, Node* node, TweenProperty property, TweenValue to, int components, std::uint8_t axes,
                float seconds) {
    TweenCore* c = NewNodeCore(what, node, property, to, components, axes, seconds);
    return c ? Manager()->MakeTween(*c) : Tween{};
}

// A null link is allowed: the tween then has no lifetime check and no target key, so by key it can
// be found only through SetId. The link given here also becomes the target; a later SetLink
// changes the link alone.
Tween CustomTween(Object* link, std::function<void(TweenValue&)> get, std::function<void(const TweenValue&)> set,
                  TweenValue to, int components, float seconds) {
    TweenManager* manager = Manager();
    if (manager == nullptr) return {};
    TweenCore& c = manager->NewCore(TweenKind::Value);
    c.property = TweenProperty::Custom;
    c.get = std::move(get);
    c.set = std::move(set);
    c.link = link;
    c.hasLink = link != nullptr;
    c.target = link;
    c.to = to;
    c.components = components;
    c.duration = seconds > 0 ? seconds : 0;
    return manager->MakeTween(c);
}

// Must run before the accessors are moved into the lambdas, as calling an empty std::function
// throws.
bool Missing(const char* what, bool hasAccessors) {
    if (hasAccessors) return false;
    Log::Warning(std::string("Tweens::") + what + ": a getter and a setter are needed");
    return true;
}

}  // namespace

Tween Tweens::Move(Node* node, Vec3 worldPosition, float seconds) {
    return NodeTween("Move", node, TweenProperty::Position, Value(worldPosition), 3, ALL_AXES, seconds);
}

// The zeros for y and z never reach the node: each write takes those axes from its current
// position. MoveX and MoveY can therefore run on one node together.
Tween Tweens::MoveX(Node* node, float worldX, float seconds) {
    return NodeTween("MoveX", node, TweenProperty::Position, Value(Vec3{worldX, 0, 0}), 3, AXIS_X, seconds);
}

Tween Tweens::MoveY(Node* node, float worldY, float seconds) {
    return NodeTween("MoveY", node, TweenProperty::Position, Value(Vec3{0, worldY, 0}), 3, AXIS_Y, seconds);
}

Tween Tweens::LocalMove(Node* node, Vec3 localPosition, float seconds) {
    return NodeTween("LocalMove", node, TweenProperty::LocalPosition, Value(localPosition), 3, ALL_AXES, seconds);
}

Tween Tweens::LocalMoveX(Node* node, float x, float seconds) {
    return NodeTween("LocalMoveX", node, TweenProperty::LocalPosition, Value(Vec3{x, 0, 0}), 3, AXIS_X, seconds);
}

Tween Tweens::LocalMoveY(Node* node, float y, float seconds) {
    return NodeTween("LocalMoveY", node, TweenProperty::LocalPosition, Value(Vec3{0, y, 0}), 3, AXIS_Y, seconds);
}

Tween Tweens::Scale(Node* node, Vec3 scale, float seconds) {
    return NodeTween("Scale", node, TweenProperty::Scale, Value(scale), 3, ALL_AXES, seconds);
}

Tween Tweens::Scale(Node* node, float uniformScale, float seconds) {
    return Scale(node, Vec3{uniformScale, uniformScale, uniformScale}, seconds);
}

// From 350 to 10 degrees, Shortest turns by +20, passing through 370 before the final write sets
// 10; Beyond360 turns back by 340. The mode has no effect on a relative rotation.
Tween Tweens::Rotate(Node* node, float degrees, float seconds, RotateMode mode) {
    TweenCore* c = NewNodeCore("Rotate", node, TweenProperty::Rotation, Value(degrees), 1, ALL_AXES, seconds);
    if (c == nullptr) return {};
    c->rotateMode = mode;
    return Manager()->MakeTween(*c);
}

Tween Tweens::Fade(Node* node, float opacity, float seconds) {
    return NodeTween("Fade", node, TweenProperty::Opacity, Value(opacity), 1, ALL_AXES, seconds);
}

// Here the vector is an offset amplitude, not a destination: each frame writes the start scale
// plus punch times the swing, and the last write restores the start scale. The record's ease is
// not used.
Tween Tweens::PunchScale(Node* node, Vec3 punch, float seconds, int vibrato, float elasticity) {
    TweenCore* c = NewNodeCore("PunchScale", node, TweenProperty::PunchScale, Value(punch), 3, ALL_AXES, seconds);
    if (c == nullptr) return {};
    c->halfSwings = vibrato;
    c->elasticity = elasticity;
    return Manager()->MakeTween(*c);
}

Tween Tweens::FloatTo(Object* link, std::function<float()> get, std::function<void(float)> set, float to,
                      float seconds) {
    if (Missing("FloatTo", get && set)) return {};
    return CustomTween(
        link, [get = std::move(get)](TweenValue& out) { out.v[0] = get(); },
        [set = std::move(set)](const TweenValue& v) { set(v.v[0]); }, Value(to), 1, seconds);
}

// All three components go to the setter on each write, since the axis mask applies only to node
// positions.
Tween Tweens::VectorTo(Object* link, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float seconds) {
    if (Missing("VectorTo", get && set)) return {};
    return CustomTween(
        link, [get = std::move(get)](TweenValue& out) { out = Value(get()); },
        [set = std::move(set)](const TweenValue& v) {
            set(Vec3{v.v[0], v.v[1], v.v[2]});
        },
        Value(to), 3, seconds);
}

Tween Tweens::ColorTo(Object* link, std::function<Color()> get, std::function<void(Color)> set, Color to,
                      float seconds) {
    if (Missing("ColorTo", get && set)) return {};
    return CustomTween(
        link, [get = std::move(get)](TweenValue& out) { out = Value(get()); },
        [set = std::move(set)](const TweenValue& v) {
            set(Color{v.v[0], v.v[1], v.v[2], v.v[3]});
        },
        Value(to), 4, seconds);
}

// Alpha travels alone in component 0. Both lambdas need their own copy of the getter, because the
// setter rereads the color on every write and replaces just its alpha, keeping changes made to r,
// g and b meanwhile.
Tween Tweens::AlphaTo(Object* link, std::function<Color()> get, std::function<void(Color)> set, float alpha,
                      float seconds) {
    if (Missing("AlphaTo", get && set)) return {};
    return CustomTween(
        link, [get](TweenValue& out) { out.v[0] = get().a; },
        [get, set = std::move(set)](const TweenValue& v) { set(get().WithAlpha(v.v[0])); }, Value(alpha), 1, seconds);
}

bool Tweens::IsTweening(const void* targetOrId) {
    return Engine::HasCurrent() && Engine::Current().tweens().IsTweening(targetOrId);
}

int Tweens::Kill(const void* targetOrId, bool complete) {
    return Engine::HasCurrent() ? Engine::Current().tweens().Kill(targetOrId, complete) : 0;
}

void Tweens::KillAll() {
    if (Engine::HasCurrent()) Engine::Current().tweens().KillAll();
}

// The new sequence has no target, so a key finds it only after SetId. It is already in the active
// list: add members before it starts, or AddMember refuses them, and a sequence left empty
// completes on its first step after any delay.
engine::Sequence Tweens::Sequence() {
    TweenManager* manager = Manager();
    if (manager == nullptr) return {};
    return manager->MakeSequence(manager->NewCore(TweenKind::Sequence));
}

}  // namespace engine
