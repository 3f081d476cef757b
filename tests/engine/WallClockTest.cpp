// What every wall clock promises, run over the system clock and the virtual one.
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/WallClock.h"

// In a named namespace so that the test names read <clock_kind::...>.
namespace clock_kind {

// Each kind makes a clock and lets `ms` of its time pass.
struct System {
    engine::SystemWallClock clock;
    void Pass(std::int64_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

struct Virtual {
    engine::VirtualWallClock clock{1'798'000'000'000};  // 2026-12-23
    void Pass(std::int64_t ms) { clock.Advance(ms); }
};

}  // namespace clock_kind

namespace {

template <typename Kind>
class WallClockContract : public ::testing::Test {
protected:
    Kind kind;
};

using Kinds = ::testing::Types<clock_kind::System, clock_kind::Virtual>;
TYPED_TEST_SUITE(WallClockContract, Kinds);

TYPED_TEST(WallClockContract, TimeNeverRunsBackAndMovesByWhatPassed) {
    const engine::WallClock& clock = this->kind.clock;
    const std::int64_t start = clock.NowUnixMs();
    EXPECT_GT(start, 1'600'000'000'000) << "Unix ms of a date in this century";
    std::int64_t last = start;
    for (int i = 0; i < 1000; ++i) {
        const std::int64_t now = clock.NowUnixMs();
        ASSERT_GE(now, last);
        last = now;
    }
    this->kind.Pass(5);
    EXPECT_GE(clock.NowUnixMs() - start, 5);
}

TYPED_TEST(WallClockContract, LocalTimeOfNowNamesTheSameInstant) {
    const std::int64_t now = this->kind.clock.NowUnixMs();
    const engine::LocalTime local = engine::ToLocalTime(now);
    EXPECT_EQ(local.millisecond, now % 1000);
    EXPECT_GE(local.year, 2020);
    // The way back lands on the instant, or, in the hour a clock change repeats, on its twin an
    // hour away that reads the same.
    const std::int64_t back = engine::FromLocalTime(local);
    EXPECT_TRUE(back == now || back == now - 3'600'000 || back == now + 3'600'000) << back - now;
    const engine::LocalTime again = engine::ToLocalTime(back);
    EXPECT_EQ(again.year, local.year);
    EXPECT_EQ(again.month, local.month);
    EXPECT_EQ(again.day, local.day);
    EXPECT_EQ(again.hour, local.hour);
    EXPECT_EQ(again.minute, local.minute);
    EXPECT_EQ(again.second, local.second);
}

}  // namespace
