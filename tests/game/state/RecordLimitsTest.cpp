/*
 * Checks the ranges kept for the record's integer fields and the saturating addition that uses
 * such ranges. One test walks a new record with VisitFields, looks up each integer's range by name
 * and then clamps the record; the other feeds Add sums inside and beyond both ends.
 */
#include <limits>
#include <type_traits>

#include <gtest/gtest.h>

#include "game/state/GameData.h"
#include "game/state/RecordLimits.h"

namespace tenfold {
namespace {

constexpr std::int64_t MAX = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t MIN = std::numeric_limits<std::int64_t>::min();

// A number added to the record later must not be left without a range by mistake, and every
// value a new record holds must already be in range.
TEST(RecordLimits, EveryNumberOfTheRecordHasARangeThatHoldsTheNewRecord) {
    GameData fresh;
    GameData::VisitFields(
        [](const char* name, const auto& field) {
            using T = std::decay_t<decltype(field)>;
            if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t>) {
                Range range{};
                // A fatal assertion leaves only the lambda, so the remaining fields are still
                // visited.
                ASSERT_TRUE(RecordLimits::RangeOf(name, range)) << name;
                EXPECT_LE(range.min, field) << name;
                EXPECT_GE(range.max, field) << name;
                // The range must fit the field's own type, or a clamped value could be cut when
                // stored in 32 bits.
                EXPECT_GE(range.min, std::numeric_limits<T>::min()) << name;
                EXPECT_LE(range.max, std::numeric_limits<T>::max()) << name;
            }
        },
        fresh);
    EXPECT_TRUE(RecordLimits::Clamp(fresh).empty());
}

TEST(RecordLimits, AddSaturatesAtTheRange) {
    struct Case {
        std::int64_t value, delta;
        Range range;
        std::int64_t expected;
    };
    // 99 + 3 = 102 stops at 100 and 3 - 10 = -7 at 0.
    const Case cases[] = {
        {5, 3, {0, 100}, 8},
        {99, 3, {0, 100}, 100},
        {MAX, 1, {0, MAX}, MAX},
        {MAX, MAX, {MIN, MAX}, MAX},
        {MIN, -1, {MIN, MAX}, MIN},
        {3, -10, {0, 100}, 0},
        {RecordLimits::SCORE.max, 1, RecordLimits::SCORE, RecordLimits::SCORE.max},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RecordLimits::Add(c.value, c.delta, c.range), c.expected) << c.value << " + " << c.delta;
    }
}

}  // namespace
}  // namespace tenfold
