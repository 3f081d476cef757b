#pragma once
// Records for the save tests: every field set from one counter, so a record read back can be
// checked as a whole against the one that was written.
#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include "game/state/GameData.h"

namespace tenfold::testing {

inline GameData Distinct(std::int64_t c) {
    GameData r;
    r.isGetReviveInCurSession = c % 2 == 0;
    r.highScore = c;
    r.isShowNewBest = c % 3 == 0;
    r.currentScore = c * 3;
    r.level = static_cast<std::int32_t>(c % 1000) - 5;
    r.keys = -c;
    r.numberOfRotation = static_cast<std::int32_t>(c % 7);
    for (std::size_t i = 0; i < r.gridStatus->size(); ++i)
        (*r.gridStatus)[i] = (c + static_cast<std::int64_t>(i)) % 3 == 0;
    (*r.shapeData)[0] = c % 2 == 1 ? std::optional<std::string>("Shape" + std::to_string(c % 9)) : std::nullopt;
    (*r.shapeData)[1] = "";
    (*r.shapeData)[3] = "S" + std::to_string(c);
    r.isMusicOn = c % 5 != 0;
    r.userId = static_cast<std::uint64_t>(c) * 7919u;
    r.userName = "player-" + std::to_string(c) + std::string(static_cast<std::size_t>(c % 37), '*');
    r.session = c * 11;
    r.limitRequestRewardAds = c * 13;
    if (c % 2 == 1) r.GenerateCheckinHistory();  // 14 entries: the file's length varies too
    (*r.checkinHistory)[static_cast<std::size_t>(c % 7)] = true;
    r.curCheckinDay = static_cast<std::int32_t>(c % 8);
    r.lastCheckinDay = DateTime::FromLocalMilliseconds(c * 1000);
    r.lastCalculateCheckin = DateTime::FromLocalMilliseconds(c * 2000);
    r.keysAfterRatingCompleted = static_cast<std::int32_t>(c % 100);
    return r;
}

// Field by field, naming the field that differs.
inline void ExpectSameRecord(const GameData& actual, const GameData& expected) {
    GameData::VisitFields(
        [](const char* name, const auto& a, const auto& e) {
            using T = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<T, DateTime>) {
                EXPECT_EQ(a.ToString(), e.ToString()) << name;
            } else if constexpr (std::is_same_v<T, std::shared_ptr<std::vector<bool>>> ||
                                 std::is_same_v<T, std::shared_ptr<ShapeNameList>>) {
                ASSERT_TRUE(a && e) << name;
                EXPECT_EQ(*a, *e) << name;
            } else {
                EXPECT_EQ(a, e) << name;
            }
        },
        actual, expected);
}

}  // namespace tenfold::testing
