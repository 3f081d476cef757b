// The tutorial's hand and start message, as the game scene builds them, driven by the hub.
#include <memory>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/headless/HeadlessPlatform.h"
#include "game/board/TutorialController.h"
#include "game/state/GameEvents.h"
#include "scenes/SceneKit.h"
#include "scenes/TutorialBuilder.h"

namespace tenfold {
namespace {

// Drives the tutorial's hand and start message on a headless engine, in a scene that holds only a
// canvas and the tutorial. A test raises a GameEvents event, ticks a chosen number of frames and
// reads the nodes' position, scale, opacity and active flag through the controller, which the
// scene callback stores on load. Expected values count 60 frames to the second. The event hub
// outlives the engine, so teardown destroys the engine first and then empties the hub for the next
// test.
struct TutorialControllerTest : ::testing::Test {
    engine::HeadlessPlatform platform;
    std::unique_ptr<engine::Engine> engine;
    TutorialController* controller = nullptr;

    void SetUp() override {
        engine = std::make_unique<engine::Engine>(platform);
        engine->scenes().Register("Game", [this](engine::Scene& scene) {
            engine::Node* canvas = scenes::AddCanvas(scene.CreateRoot("Game"));
            controller = scenes::BuildTutorial(canvas);
        });
        engine->scenes().LoadSceneNow("Game");
        Frames(1);
    }
    void TearDown() override {
        engine.reset();
        GameEvents::ClearAll();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Tick();
    }
    engine::Node& Hand() const { return *controller->hand; }
    engine::Node& Message() const { return *controller->letsStart; }
};

TEST_F(TutorialControllerTest, TheHandLoopsFromThePieceToTheTarget) {
    const engine::Vec3 from{-130, -720, 0};
    const engine::Vec3 to{0, 40, 0};
    EXPECT_FALSE(Hand().activeSelf());
    GameEvents::OnShowHand.Raise(from, to);
    EXPECT_TRUE(Hand().activeSelf());
    EXPECT_EQ(Hand().position(), from);
    // Linear over 1.5 s (90 frames), then again from the start; a frame's slack either way.
    const float perFrame = (to - from).Length() / 90;
    struct Sample {
        int frame;
        float along;
    };
    int done = 0;
    // Frames count from the raise, so each pass ticks only the difference from the last sample.
    // Frame 135 is 45 frames into the second loop, hence 0.5, and frame 210 is 30 into the third,
    // hence 1/3.
    for (const Sample s : {Sample{45, 0.5f}, Sample{80, 80.f / 90}, Sample{90 + 45, 0.5f}, Sample{180 + 30, 1.f / 3}}) {
        Frames(s.frame - done);
        done = s.frame;
        const engine::Vec3 expected = from + (to - from) * s.along;
        // The path is about 771 units long, so a frame covers about 8.6 and the check allows about
        // 12.9.
        EXPECT_NEAR((Hand().position() - expected).Length(), 0, 1.5f * perFrame) << "frame " << s.frame;
    }
    EXPECT_TRUE(Hand().activeSelf());
}

TEST_F(TutorialControllerTest, APulseReplacesTheMoveAndHidingStopsItAtFullSize) {
    GameEvents::OnShowHand.Raise({-130, -720, 0}, {0, 40, 0});
    Frames(20);
    const engine::Vec3 button{-420, -880, 0};
    // Raised 20 frames into a 90-frame move, so a move still running would pull the hand off the
    // button.
    GameEvents::OnPunchHand.Raise(button);
    Frames(30);
    EXPECT_EQ(Hand().position(), button) << "the earlier move no longer runs";
    const float pressed = Hand().localScale().x;
    EXPECT_LT(pressed, 0.95f);
    EXPECT_GT(pressed, 0.7f);
    Frames(45);  // past 1 s: pressing again from full size
    EXPECT_GT(Hand().localScale().x, pressed);

    GameEvents::OnHideHand.Raise();
    EXPECT_FALSE(Hand().activeSelf());
    EXPECT_EQ(Hand().localScale(), engine::Vec3::One());
    // A pulse still running on the hidden hand would change its scale within this second.
    Frames(60);
    EXPECT_EQ(Hand().localScale(), engine::Vec3::One());
    EXPECT_EQ(Hand().position(), button);

    // A new hint after a pulse starts at full size.
    GameEvents::OnPunchHand.Raise(button);
    Frames(20);
    GameEvents::OnShowHand.Raise({0, 0, 0}, {100, 0, 0});
    EXPECT_EQ(Hand().localScale(), engine::Vec3::One());
    Frames(30);
    EXPECT_EQ(Hand().localScale(), engine::Vec3::One());
}

TEST_F(TutorialControllerTest, TheStartMessageGrowsAndFadesInThenStays) {
    EXPECT_FALSE(Message().activeSelf());
    GameEvents::OnShowLetsStart.Raise();
    Frames(2);
    EXPECT_TRUE(Message().activeSelf());
    EXPECT_LT(Message().localScale().x, 0.1f);
    EXPECT_LT(Message().opacity(), 0.1f);
    Frames(45);
    EXPECT_GT(Message().opacity(), 0.4f);
    // Now 97 frames since the raise, about 1.6 s, by which both values have settled at 1.
    Frames(50);
    EXPECT_FLOAT_EQ(Message().localScale().x, 1);
    EXPECT_FLOAT_EQ(Message().opacity(), 1);
    Frames(120);
    EXPECT_TRUE(Message().activeSelf());
    GameEvents::OnHideLetsStart.Raise();
    EXPECT_FALSE(Message().activeSelf());
}

}  // namespace
}  // namespace tenfold
