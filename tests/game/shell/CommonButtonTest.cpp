// The everyday button: every click sounds and calls onClick, over a single punch.
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "game/shell/CommonButton.h"
#include "tests/game/shell/ShellTestSupport.h"

namespace tenfold {
namespace {

constexpr engine::Vec2 AT{-200, 300};

struct CommonButtonTest : testing::ShellFixture {
    testing::Control control;
    CommonButton* button = nullptr;
    int clicks = 0;

    void SetUp() override {
        ShellFixture::SetUp();
        build = [this](engine::Scene&, engine::Node* canvas) {
            control = testing::AddControl(canvas, "Button", AT);
            button = control.node->AddComponent<CommonButton>();
            button->normalImage = control.normal;
            button->clickedImage = control.clicked;
            button->onClick.AddListener([this] {
                ++clicks;
                // The sound comes first, then the event.
                EXPECT_EQ(Sounds("Button"), clicks);
            });
        };
        Start();
    }
};

TEST_F(CommonButtonTest, ThreeQuickClicksAreThreeSoundsAndThreeClicksOverOnePunch) {
    Down(AT);
    EXPECT_EQ(button->state, CommonButton::State::Pressed);
    EXPECT_TRUE(control.ShowsClicked());
    Up(AT);
    EXPECT_EQ(button->state, CommonButton::State::Normal);
    EXPECT_TRUE(control.ShowsNormal());
    Tap(AT);
    Tap(AT);  // 0.07 s after the first click
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(Sounds("Button"), 3);

    Seconds(0.22);  // 0.29 s after the first click; a punch of the third would run until 0.32 s
    EXPECT_FALSE(engine::Tweens::IsTweening(control.node));
    EXPECT_EQ(control.node->localScale().x, 1.f);

    Tap(AT);  // the punch is over: the next click punches again
    EXPECT_TRUE(engine::Tweens::IsTweening(control.node));
    EXPECT_EQ(clicks, 4);
}

}  // namespace
}  // namespace tenfold
