// The play button: its looks follow the finger, a double tap asks for the game scene once, and a
// punch that never completed does not leave the button dead.
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "game/shell/HomePlayAction.h"
#include "tests/game/shell/ShellTestSupport.h"

namespace tenfold {
namespace {

constexpr engine::Vec2 PLAY{0, 0};

struct HomePlayActionTest : testing::ShellFixture {
    testing::Control play;
    HomePlayAction* action = nullptr;

    void SetUp() override {
        ShellFixture::SetUp();
        build = [this](engine::Scene&, engine::Node* canvas) {
            play = testing::AddControl(canvas, "PlayButton", PLAY);
            action = play.node->AddComponent<HomePlayAction>();
            action->normalImage = play.normal;
            action->clickedImage = play.clicked;
        };
        Start();
    }
};

TEST_F(HomePlayActionTest, ADoubleTapWithinAQuarterSecondIsOnePunchTwoSoundsAndOneLoad) {
    Down(PLAY);
    EXPECT_EQ(action->_homePlayState, HomePlayAction::State::Pressed);
    EXPECT_TRUE(play.ShowsClicked());
    Up(PLAY);
    EXPECT_EQ(action->_homePlayState, HomePlayAction::State::Normal);
    EXPECT_TRUE(play.ShowsNormal());
    EXPECT_FALSE(action->_isPressAnimtaionComplete);

    Seconds(0.1);
    Tap(PLAY);  // 0.13 s after the first click
    Seconds(0.15);
    // A second punch would run until 0.38 s.
    EXPECT_FALSE(engine::Tweens::IsTweening(play.node)) << "the second tap started a punch";
    EXPECT_EQ(play.node->localScale().x, 1.f);
    EXPECT_TRUE(action->_isPressAnimtaionComplete);
    EXPECT_EQ(Sounds("Button"), 2);
    EXPECT_EQ(gameLoads, 0) << "the game scene waits a quarter second after the punch";

    Seconds(0.3);
    EXPECT_EQ(gameLoads, 1);
    Seconds(1);
    EXPECT_EQ(gameLoads, 1);
}

TEST_F(HomePlayActionTest, APunchThatWasKilledDoesNotLeaveTheButtonDead) {
    Tap(PLAY);
    engine::Tweens::Kill(play.node);  // never completes: the flag stays false
    Frames(30);
    EXPECT_EQ(gameLoads, 0);
    Tap(PLAY);
    EXPECT_TRUE(engine::Tweens::IsTweening(play.node));
    Seconds(0.6);
    EXPECT_EQ(gameLoads, 1);
}

}  // namespace
}  // namespace tenfold
