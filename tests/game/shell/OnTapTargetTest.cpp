// The tap target: its action waits for the punch, and taps during the punch add none.
#include <gtest/gtest.h>

#include "game/shell/OnTapTarget.h"
#include "tests/game/shell/ShellTestSupport.h"

namespace tenfold {
namespace {

constexpr engine::Vec2 AT{300, 500};

struct OnTapTargetTest : testing::ShellFixture {
    OnTapTarget* target = nullptr;
    int taps = 0;

    void SetUp() override {
        ShellFixture::SetUp();
        build = [this](engine::Scene&, engine::Node* canvas) {
            target = testing::AddControl(canvas, "Target", AT).node->AddComponent<OnTapTarget>();
            target->onTap.AddListener([this] { ++taps; });
        };
        Start();
    }
};

TEST_F(OnTapTargetTest, TwoQuickTapsAreOneTapAQuarterSecondAfterTheFirst) {
    Tap(AT);
    Tap(AT);  // 0.03 s later
    EXPECT_EQ(Sounds("Button"), 2);
    Seconds(0.17);  // 0.2 s after the first click
    EXPECT_EQ(taps, 0);
    Seconds(0.1);
    EXPECT_EQ(taps, 1);
    Seconds(0.5);
    EXPECT_EQ(taps, 1);

    Tap(AT);
    Seconds(0.3);
    EXPECT_EQ(taps, 2) << "the target answers again once its punch is over";
}

}  // namespace
}  // namespace tenfold
