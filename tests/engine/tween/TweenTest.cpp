/*
 * Drives single tweens through a fixture that steps whole frames at 60 per second, and checks
 * where the target is and which callbacks have run at chosen frames. Several tests loop over a
 * table of cases on the same node, so they put the node back to a known state before each case.
 * Frame counts are split just before an expected event, so that being one frame early or late
 * fails. Two small components support this: one holds values reachable only through a getter and
 * setter, the other creates a tween from inside a frame's update.
 */
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Component.h"
#include "engine/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenTestSupport.h"

using namespace engine;
using tween_test::TweenFixture;

namespace {

using TweenTest = TweenFixture;

// A widget stand-in: tweened only through its own accessors.
class Swatch : public Component {
public:
    Color color() const { return _color; }
    void SetColor(Color c) { _color = c; }
    float fill = 0;

private:
    Color _color = Color::White();
};

// Makes a tween in its Update of one chosen frame, i.e. before that frame's tweens phase.
class TweenMaker : public Component {
public:
    // The default of -1 matches no frame, so nothing is made until a test picks one.
    long long makeAtFrame = -1;
    Node* target = nullptr;
    long long startedAt = -1, completedAt = -1;

    void Update() override {
        // Update runs again on later frames, and this exact match keeps it to one tween. The
        // callbacks below write to this component, so it has to outlive the tween it makes.
        if (Time::frameCount() != makeAtFrame) return;
        Tweens::LocalMoveX(target, 10, 1.f).OnStart([this] { startedAt = Time::frameCount(); }).OnComplete([this] {
            completedAt = Time::frameCount();
        });
    }
};

}  // namespace

// A 1 s tween at 60 fps: its mid value follows its curve, it lands exactly on the end value on
// frame 60 (not 59), OnComplete runs once, and the curve's overshoot shows on the node.
TEST_F(TweenTest, EachEasingEndsExactlyOnTimeWithItsShape) {
    struct Case {
        std::optional<Ease> ease;  // none: the default
        Ease curve;
        bool overshoots;   // passes the end value on the way
        bool undershoots;  // first moves away from the end value
    };
    const Case cases[] = {
        {std::nullopt, Ease::OutQuad, false, false},      {Ease::Linear, Ease::Linear, false, false},
        {Ease::OutBack, Ease::OutBack, true, false},      {Ease::InOutBack, Ease::InOutBack, true, true},
        {Ease::OutBounce, Ease::OutBounce, false, false}, {Ease::OutElastic, Ease::OutElastic, true, false},
        {Ease::InOutSine, Ease::InOutSine, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EaseName(c.curve));
        // The previous case left the node at (100, -50, 0). Without this reset the next tween
        // would have no distance to cover.
        node->SetLocalPosition({0, 0, 0});
        int completes = 0;
        long long start = Time::frameCount();
        Tween tween = Tweens::LocalMove(node, {100, -50, 0}, 1.f).OnComplete([&] { ++completes; });
        // With no ease set, the tween must follow the default, which the table expects to be
        // OutQuad: at half time x is 75, where Linear would give 50.
        if (c.ease) tween.SetEase(*c.ease);

        // Both extremes begin at the start value, so they leave the 0 to 100 range only if the
        // curve really carries x outside it.
        float lowest = 0, highest = 0;
        // Stops one frame short, so that the checks after the loop can tell frame 59 from frame
        // 60.
        for (int f = 1; f <= 59; ++f) {
            Frames(1);
            lowest = std::min(lowest, node->localPosition().x);
            highest = std::max(highest, node->localPosition().x);
            if (f == 30) {
                EXPECT_NEAR(node->localPosition().x, 100 * EaseValue(c.curve, 0.5f), 0.05f);
            }
        }
        EXPECT_EQ(completes, 0);
        EXPECT_TRUE(tween.IsActive());
        Frames(1);
        EXPECT_EQ(Since(start), 60);
        EXPECT_EQ(node->localPosition(), Vec3(100, -50, 0));
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(highest > 100, c.overshoots);
        EXPECT_EQ(lowest < 0, c.undershoots);
        // Extra frames show that a finished tween neither writes to the node nor calls back again.
        Frames(10);
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(node->localPosition(), Vec3(100, -50, 0));
    }
}

// A relative end value is an offset added to the position read when the delay runs out, not when
// the tween is made. The node is moved to y 200 during the delay, so the tween ends at 200 + 50 =
// 250 and keeps x at 7.
TEST_F(TweenTest, DelayDefersOnStartAndRelativeReadsTheStartThen) {
    node->SetLocalPosition({0, 0, 0});
    long long start = Time::frameCount();
    long long startedAt = -1, completedAt = -1;
    Tweens::LocalMove(node, {0, 50, 0}, 1.f)
        .SetRelative()
        .SetDelay(0.5f)
        .OnStart([&] { startedAt = Since(start); })
        .OnComplete([&] { completedAt = Since(start); });
    Frames(10);
    node->SetLocalPosition({7, 200, 0});  // moved during the delay: the tween starts from here
    // Makes 29 frames in all, one short of the 30 frame delay, so the tween must not have touched
    // the node yet.
    Frames(19);
    EXPECT_EQ(startedAt, -1);
    EXPECT_EQ(node->localPosition(), Vec3(7, 200, 0));
    Frames(1);
    EXPECT_EQ(startedAt, 30);
    Frames(60);
    EXPECT_EQ(completedAt, 90);
    EXPECT_EQ(node->localPosition(), Vec3(7, 250, 0));
}

// Where in a frame a tween is made does not change when it ends: its clock starts at creation.
// One made in Update starts (OnStart) in that same frame; one made by a tween callback is first
// advanced in the next frame.
TEST_F(TweenTest, NewTweensCountTheirTimeFromCreation) {
    auto* maker = node->AddComponent<TweenMaker>();
    maker->target = NewNode("Other");
    maker->makeAtFrame = Time::frameCount() + 2;
    // The second of these frames is the chosen one. The tween made in it starts at once but has
    // used up none of its duration, so it ends 60 frames later, not 59.
    Frames(2);
    EXPECT_EQ(maker->startedAt, maker->makeAtFrame);
    Frames(60);
    EXPECT_EQ(maker->completedAt, maker->makeAtFrame + 60);

    long long chainedDone = -1, firstDone = -1;
    Tweens::Scale(node, 2.f, 0.5f).OnComplete([&] {
        firstDone = Time::frameCount();
        Tweens::Scale(node, 1.f, 0.5f).OnComplete([&] { chainedDone = Time::frameCount(); });
    });
    Frames(70);
    ASSERT_GT(firstDone, 0);
    // Being first advanced a frame later costs the chained tween nothing: its 0.5 s still ends 30
    // frames after the callback that made it.
    EXPECT_EQ(chainedDone, firstDone + 30);
    EXPECT_EQ(node->localScale(), Vec3::One());
}

TEST_F(TweenTest, LoopsRestartYoyoOrRunForever) {
    struct Case {
        int loops;
        LoopType type;
        int completeFrame;  // -1: never
        float finalX;
        float xOneFrameIntoSecondLoop;
    };
    const float step = 1.f / 30;  // one frame of a 0.5 s linear tween to 100, in progress
    // Each loop takes 30 frames, so three loops end at 90 and two at 60. Yoyo plays its second
    // loop backwards and finishes at 0.
    const Case cases[] = {
        {3, LoopType::Restart, 90, 100, 100 * step},
        {2, LoopType::Yoyo, 60, 0, 100 * (1 - step)},
        {-1, LoopType::Restart, -1, 0, 100 * step},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loops);
        node->SetLocalPosition({0, 0, 0});
        long long start = Time::frameCount();
        long long completedAt = -1;
        int completes = 0;
        Tween tween =
            Tweens::LocalMoveX(node, 100, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
                completedAt = Since(start);
                ++completes;
            });
        // Frame 31 is one frame into the second loop. Restart has jumped back and reads 100/30,
        // about 3.33, while Yoyo has turned around and reads about 96.67.
        Frames(31);
        EXPECT_NEAR(node->localPosition().x, c.xOneFrameIntoSecondLoop, 1e-3f);
        Frames(269);
        EXPECT_EQ(completedAt, c.completeFrame);
        EXPECT_EQ(completes, c.completeFrame < 0 ? 0 : 1);
        // The endless case is still moving after 300 frames, so its finalX is only a filler and is
        // not compared.
        if (c.completeFrame > 0) {
            EXPECT_EQ(node->localPosition().x, c.finalX);
        }
        EXPECT_EQ(tween.IsActive(), c.completeFrame < 0);
        // Ends the endless tween before the locals its callback captured by reference go out of
        // scope. For cases that have already completed it does nothing.
        tween.Kill();
    }
}

TEST_F(TweenTest, PunchScaleSwingsAroundTheStartAndEndsOnIt) {
    struct Case {
        float elasticity;
        bool swingsPastStart;
    };
    for (const Case& c : {Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.elasticity);
        node->SetLocalScale({1.5f, 1.5f, 1.5f});
        int completes = 0;
        // The punch is an offset around the current scale, not a target: -0.2 on 1.5 may dip to
        // 1.3 at the lowest. At 0.25 s it lasts 15 frames, of which the loop below plays 14.
        Tweens::PunchScale(node, {-0.2f, -0.2f, -0.2f}, 0.25f, 10, c.elasticity).OnComplete([&] { ++completes; });
        float lowest = 1.5f, highest = 1.5f;
        for (int f = 0; f < 14; ++f) {
            Frames(1);
            lowest = std::min(lowest, node->localScale().x);
            highest = std::max(highest, node->localScale().x);
        }
        EXPECT_EQ(completes, 0);
        EXPECT_LT(lowest, 1.5f - 0.1f);  // shrinks first, by a good part of the punch
        EXPECT_GE(lowest, 1.5f - 0.2f);
        // Growing past 1.5 is the swing to the other side, which zero elasticity suppresses.
        EXPECT_EQ(highest > 1.5f, c.swingsPastStart);
        Frames(1);
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(node->localScale(), Vec3(1.5f, 1.5f, 1.5f));
    }
}

TEST_F(TweenTest, RotateTakesTheShortWayUnlessAskedOtherwise) {
    struct Case {
        float from, to;
        RotateMode mode;
        bool relative;
        float mid, final;
    };
    // From 350 to 10 the short way is +20, so halfway reads 360, and from 0 to 270 it is -90, so
    // halfway reads -45. Both still finish on the angle that was asked for, not on 370 or -90. A
    // relative turn is not shortened: 90 plus 360 passes 270 and ends at 450.
    const Case cases[] = {
        {350, 10, RotateMode::Shortest, false, 360, 10},
        {0, 270, RotateMode::Shortest, false, -45, 270},
        {0, 720, RotateMode::Beyond360, false, 360, 720},
        {90, 360, RotateMode::Shortest, true, 270, 450},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        node->SetLocalRotation(c.from);
        Tweens::Rotate(node, c.to, 1.f, c.mode).SetEase(Ease::Linear).SetRelative(c.relative);
        Frames(30);
        EXPECT_NEAR(node->localRotation(), c.mid, 1e-2f);
        Frames(30);
        EXPECT_EQ(node->localRotation(), c.final);
    }
}

TEST_F(TweenTest, KillStopsWithoutOnCompleteUnlessAskedToComplete) {
    struct Case {
        bool complete;
        float x;
        int completes;
    };
    // Killed at frame 30 of 60, the node stays at 50. Asked to complete, it goes to 100 and
    // OnComplete runs once.
    for (const Case& c : {Case{false, 50, 0}, Case{true, 100, 1}}) {
        SCOPED_TRACE(c.complete);
        node->SetLocalPosition({0, 0, 0});
        int completes = 0;
        Tween tween = Tweens::LocalMoveX(node, 100, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
        Frames(30);
        tween.Kill(c.complete);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_FALSE(Tweens::IsTweening(node));
        // Enough frames to play out the other half, had the tween survived.
        Frames(60);
        EXPECT_NEAR(node->localPosition().x, c.x, 1e-3f);
        EXPECT_EQ(completes, c.completes);
        tween.Kill(true);  // a dead handle is a no-op
        EXPECT_EQ(completes, c.completes);
    }
}

TEST_F(TweenTest, IsTweeningByTargetOrIdUntilTheEnd) {
    // Only the address of this local matters: it serves as the id to look the tween up by.
    int key = 0;
    Node* other = NewNode("Other");
    EXPECT_FALSE(Tweens::IsTweening(node));
    Tweens::Fade(node, 0, 0.5f).SetDelay(0.25f).SetId(&key);
    Tweens::Scale(other, 2.f, 1.f);
    EXPECT_TRUE(Tweens::IsTweening(node));  // also while waiting out its delay
    EXPECT_TRUE(Tweens::IsTweening(&key));
    // The 0.25 s delay and 0.5 s fade end together at frame 45, while the 1 s scale on the other
    // node is still running.
    Frames(45);
    EXPECT_EQ(node->opacity(), 0.f);
    EXPECT_FALSE(Tweens::IsTweening(node));
    EXPECT_FALSE(Tweens::IsTweening(&key));
    EXPECT_TRUE(Tweens::IsTweening(other));

    Tweens::LocalMoveX(other, 5, 1.f);
    // Kill by target returns how many tweens it stopped, here the scale and the move. They leave
    // the active count at once, without a frame being stepped.
    EXPECT_EQ(Tweens::Kill(other), 2);
    EXPECT_FALSE(Tweens::IsTweening(other));
    EXPECT_EQ(engine.tweens().activeCount(), 0u);
}

// Covers both kinds of target: a node, and a component whose node lives on. The component's getter
// and setter hold a raw pointer to it, so the tween must stop calling them once the component is
// gone.
TEST_F(TweenTest, DestroyedTargetDiesQuietly) {
    Node* doomed = NewNode("Doomed");
    auto* swatch = node->AddComponent<Swatch>();
    int callbacks = 0;
    Tween onNode =
        Tweens::Move(doomed, {10, 10, 0}, 1.f).OnUpdate([&] { ++callbacks; }).OnComplete([&] { ++callbacks; });
    Tween onWidget = Tweens::FloatTo(
                         swatch, [swatch] { return swatch->fill; }, [swatch](float v) { swatch->fill = v; }, 1, 1.f)
                         .OnComplete([&] { ++callbacks; });
    Frames(10);
    // Drops the OnUpdate calls counted while the target was still alive.
    callbacks = 0;
    engine::Destroy(doomed);
    engine::Destroy(swatch);
    Frames(1);  // destroyed at the end of this frame
    // OnUpdate may still have run during the frame that ended with the destruction, so counting
    // starts afresh from here.
    callbacks = 0;
    EXPECT_FALSE(Tweens::IsTweening(doomed));
    Frames(60);
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(onNode.IsActive());
    EXPECT_FALSE(onWidget.IsActive());
    EXPECT_EQ(engine.tweens().activeCount(), 0u);
}

TEST_F(TweenTest, FrozenTimeScaleStopsGameTimeTweensOnly) {
    Node* other = NewNode("Other");
    Time::SetTimeScale(0);
    Tweens::LocalMoveX(node, 100, 1.f);
    // SetUpdate(true) puts this tween on unscaled time, so it covers its full second while the
    // time scale is zero.
    Tweens::LocalMoveX(other, 100, 1.f).SetUpdate(true);
    Frames(60);
    EXPECT_EQ(node->localPosition().x, 0.f);
    EXPECT_EQ(other->localPosition().x, 100.f);
    Time::SetTimeScale(1);
    // The frozen tween used up none of its duration, so it needs the full 60 frames from here.
    Frames(60);
    EXPECT_EQ(node->localPosition().x, 100.f);
}

TEST_F(TweenTest, WidgetAccessorsAreTweenedThroughGetterAndSetter) {
    auto* swatch = node->AddComponent<Swatch>();
    auto get = [swatch] { return swatch->color(); };
    auto set = [swatch](Color c) { swatch->SetColor(c); };
    Tweens::ColorTo(swatch, get, set, Color(0, 0, 1, 1), 1.f).SetEase(Ease::Linear);
    Frames(60);
    EXPECT_EQ(swatch->color(), Color(0, 0, 1, 1));

    // A fade changes only the alpha, so a colour change made meanwhile survives.
    Tweens::AlphaTo(swatch, get, set, 0.f, 1.f).SetEase(Ease::Linear);
    // Half of the linear fade from 1 to 0 leaves alpha at 0.5. The colour set next keeps that
    // alpha, so only red, green and blue change under the running tween.
    Frames(30);
    EXPECT_NEAR(swatch->color().a, 0.5f, 1e-3f);
    swatch->SetColor(Color(1, 0, 0, swatch->color().a));
    Frames(30);
    EXPECT_EQ(swatch->color(), Color(1, 0, 0, 0));
    EXPECT_FALSE(Tweens::IsTweening(swatch));
}

// Callbacks run inside Step: they may kill tweens not yet advanced, make new ones and destroy
// nodes, without disturbing the pass.
TEST_F(TweenTest, CallbacksMayKillCreateAndDestroyDuringStep) {
    Node* victim = NewNode("Victim");
    Node* doomed = NewNode("Doomed");
    int victimCompletes = 0, madeCompletes = 0, doomedCompletes = 0;
    Ref<Node> doomedRef = doomed;
    // Declared before the fade because its OnUpdate captures the handle by reference, but assigned
    // only afterwards. That makes the fade the older tween.
    Tween victimTween;
    Tweens::Fade(node, 0.5f, 0.1f).OnUpdate([&] {
        // Runs in the fade's first update, before the victim has been advanced, which is why its
        // scale is still exactly one at the end. Later updates repeat the kill on a dead handle.
        victimTween.Kill();
        // The reference goes null once the node is destroyed, so later updates skip this block.
        if (Node* d = doomedRef.get()) {
            Tweens::Kill(d);
            engine::Destroy(d);
        }
        // Twenty new tweens per update make the set of tweens grow while it is being stepped. They
        // all share one target and property, and none replaces another.
        for (int i = 0; i < 20; ++i) Tweens::Fade(node, 1, 0.2f).OnComplete([&] { ++madeCompletes; });
    });
    victimTween = Tweens::Scale(victim, 3.f, 0.5f).OnComplete([&] { ++victimCompletes; });
    Tweens::Scale(doomed, 3.f, 0.5f).OnComplete([&] { ++doomedCompletes; });
    Node* selfDestructing = NewNode("SelfDestructing");
    // Destroys its own target from OnStart, so the tween must end without completing. It shares
    // the counter that has to stay at zero.
    Tweens::Scale(selfDestructing, 3.f, 0.5f).OnStart([&] { engine::Destroy(selfDestructing); }).OnComplete([&] {
        ++doomedCompletes;
    });
    Frames(40);
    EXPECT_EQ(victimCompletes, 0);
    EXPECT_EQ(doomedCompletes, 0);
    EXPECT_EQ(victim->localScale(), Vec3::One());
    // A 0.1 s fade updates on 6 frames, its last one included, giving 120 tweens. The last batch,
    // made at frame 6, needs 12 more frames and is done well before frame 40.
    EXPECT_EQ(madeCompletes, 6 * 20);  // one batch per frame of the 0.1 s tween
}
