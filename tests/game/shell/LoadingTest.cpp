// The spinner turns clockwise in game time.
#include <gtest/gtest.h>

#include "engine/Time.h"
#include "game/shell/Loading.h"
#include "tests/game/shell/ShellTestSupport.h"

namespace tenfold {
namespace {

struct LoadingTest : testing::ShellFixture {
    engine::Node* spinner = nullptr;

    void SetUp() override {
        ShellFixture::SetUp();
        build = [this](engine::Scene&, engine::Node* canvas) {
            spinner = canvas->CreateChild("Loading");
            spinner->AddComponent<Loading>()->rotateSpeed = 90;
        };
        Start();
    }
};

TEST_F(LoadingTest, TurnsClockwiseAtItsSpeedAndStandsStillWhileTheGameClockIsPaused) {
    const float before = spinner->localRotation();
    Seconds(0.5);
    // Counter-clockwise is positive: a clockwise turn of 45 degrees is -45.
    EXPECT_NEAR(spinner->localRotation() - before, -45.f, 0.01f);

    engine::Time::SetTimeScale(0);
    const float paused = spinner->localRotation();
    Seconds(1);
    EXPECT_EQ(spinner->localRotation(), paused);
    engine::Time::SetTimeScale(1);

    Seconds(5);  // 450 degrees more: the angle stays within one turn
    EXPECT_GT(spinner->localRotation(), -360.f);
    EXPECT_LE(spinner->localRotation(), 0.f);
}

}  // namespace
}  // namespace tenfold
