// The one-shot button: answers once until Reset.
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "game/shell/ToggleButton.h"
#include "tests/game/shell/ShellTestSupport.h"

namespace tenfold {
namespace {

constexpr engine::Vec2 AT{150, -400};

// SetUp rebuilds the control and button for each test, and gtest makes a new fixture per test, so
// clicks starts at 0 every time.
struct ToggleButtonTest : testing::ShellFixture {
    testing::Control control;
    ToggleButton* button = nullptr;
    int clicks = 0;

    void SetUp() override {
        ShellFixture::SetUp();
        // build is assigned after the base SetUp and before Start, so the scene setup is in place
        // by the time Start runs.
        build = [this](engine::Scene&, engine::Node* canvas) {
            control = testing::AddControl(canvas, "Toggle", AT);
            button = control.node->AddComponent<ToggleButton>();
            button->normalImage = control.normal;
            button->clickedImage = control.clicked;
            button->onClick.AddListener([this] { ++clicks; });
        };
        Start();
    }
};

TEST_F(ToggleButtonTest, AnswersOnceUntilReset) {
    Tap(AT);
    Seconds(0.5);  // the punch is over, so only the state can refuse the next click
    Tap(AT);
    // clicks and Sounds("Button") are running totals: two taps leave both at 1, and the accepted
    // tap after Reset raises both to 2.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Sounds("Button"), 1) << "an ignored click makes no sound";
    EXPECT_FALSE(engine::Tweens::IsTweening(control.node)) << "an ignored click does not punch";
    EXPECT_EQ(button->state, ToggleButton::State::Clicked);
    EXPECT_TRUE(control.ShowsClicked());

    // Reset alone must restore both the state and the normal image, since no tap comes before
    // these checks.
    button->Reset();
    EXPECT_EQ(button->state, ToggleButton::State::Normal);
    EXPECT_TRUE(control.ShowsNormal());
    Tap(AT);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(Sounds("Button"), 2);
    EXPECT_TRUE(control.ShowsClicked());
}

}  // namespace
}  // namespace tenfold
