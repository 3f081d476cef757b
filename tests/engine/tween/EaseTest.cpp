#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using namespace engine;

// Every curve is pinned at both ends and joins its pinned ends smoothly (a wrong formula shows
// as a jump right next to 0 or 1); the symmetric InOut curves pass through the middle.
TEST(Ease, EveryCurveRunsFromZeroToOne) {
    for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
        auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(EaseName(ease));
        EXPECT_EQ(EaseValue(ease, 0), 0.f);
        EXPECT_EQ(EaseValue(ease, 1), 1.f);
        EXPECT_EQ(EaseValue(ease, -0.5f), 0.f);
        EXPECT_EQ(EaseValue(ease, 1.5f), 1.f);
        EXPECT_EQ(EaseValue(ease, std::numeric_limits<float>::quiet_NaN()), 0.f);
        EXPECT_NEAR(EaseValue(ease, 1e-5f), 0.f, 0.01f);
        EXPECT_NEAR(EaseValue(ease, 1 - 1e-5f), 1.f, 0.01f);
        if (std::string(EaseName(ease)).rfind("InOut", 0) == 0) {
            EXPECT_NEAR(EaseValue(ease, 0.5f), 0.5f, 1e-4f);
        }
    }
}

TEST(Ease, PunchOffsetSwingsTowardThePunchFirstAndSettles) {
    EXPECT_EQ(PunchOffset(0, 10, 1), 0.f);
    EXPECT_EQ(PunchOffset(1, 10, 1), 0.f);
    EXPECT_GT(PunchOffset(0.05f, 10, 1), 0.8f);   // first swing: most of the punch
    EXPECT_LT(PunchOffset(0.15f, 10, 1), -0.7f);  // swings back past the start...
    EXPECT_EQ(PunchOffset(0.15f, 10, 0), 0.f);    // ...unless inelastic
    EXPECT_LT(std::abs(PunchOffset(0.95f, 10, 1)), 0.06f);
}
