/*
 * Checks the defaults, list ownership and equality of GameData, and the calendar arithmetic of
 * DateTime and DateTimeExtension that its check-in dates rely on. Tests that depend on the present
 * moment pin the time zone first and then the clock, because local times are converted to Unix
 * milliseconds under the zone in force. The list tests hold shared pointers to a record's lists,
 * which shows whether a call changes a list in place or swaps in another. The Instance test works
 * on an object that outlives it, so it puts back what it changes.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "StateTestSupport.h"
#include "engine/WallClock.h"
#include "game/state/DateTimeExtension.h"
#include "game/state/GameData.h"

namespace tenfold {
namespace {

using testing::ScopedClock;
using testing::ScopedTimeZone;

// CET is one hour ahead of UTC, and CEST runs from the last Sunday of March to the last Sunday of
// October, ending at 03:00 local. In 2024 those are 31 March, a 23-hour day, and 27 October, a
// 25-hour day.
constexpr const char* BERLIN = "CET-1CEST,M3.5.0,M10.5.0/3";  // POSIX rule, needs no tz database

// The result depends on the current time zone, so a ScopedTimeZone must be alive before the call.
std::int64_t LocalUnixMs(int y, int mo, int d, int h, int mi, int s = 0, int ms = 0) {
    return engine::FromLocalTime(engine::LocalTime{y, mo, d, h, mi, s, ms});
}

TEST(GameData, NewRecordHasFreshGameAndListsOfTheirLengths) {
    GameData data;
    // An assertion rather than an expectation, because the lines below dereference all three
    // lists.
    ASSERT_TRUE(data.gridStatus && data.shapeData && data.checkinHistory);
    EXPECT_EQ(*data.gridStatus, std::vector<bool>(100, false));
    EXPECT_EQ(*data.shapeData, ShapeNameList(4, std::nullopt));
    EXPECT_EQ(*data.checkinHistory, std::vector<bool>(7, false));
    EXPECT_EQ(data.keys, 0);
    EXPECT_EQ(data.numberOfRotation, 1);
    EXPECT_EQ(data.level, 1);
    EXPECT_EQ(data.highestLevel, 1);
    EXPECT_TRUE(data.isShowNewBest);
    EXPECT_FALSE(data.isTutorialDone);
    EXPECT_EQ(data.currentTutorialStep, 1);
    EXPECT_EQ(data.canMissingDay, 1);
    EXPECT_EQ(data.userName, "");
    EXPECT_EQ(GameData::NUMBER_LINE_EAT_WHEN_REVIVE, 3);
}

// The check-in dates are yesterday's midnight on the local calendar, at any time of day and on
// the days whose length is not 24 hours.
TEST(GameData, CheckinDatesAreYesterdayAtMidnightLocal) {
    // Must come before the case table, whose Unix times are computed as the table is built.
    ScopedTimeZone tz(BERLIN);
    struct Case {
        const char* when;
        std::int64_t now;
        DateTime yesterday;
    };
    // The clock changes catch code that subtracts 24 hours: 27 October 23:30 CET is 22:30 UTC, and
    // a day of milliseconds earlier is 00:30 CEST, still 27 October, where the 26th is expected.
    const Case cases[] = {
        {"midnight", LocalUnixMs(2024, 5, 10, 0, 0), DateTime::FromFields(2024, 5, 9)},
        {"last millisecond", LocalUnixMs(2024, 5, 10, 23, 59, 59, 999), DateTime::FromFields(2024, 5, 9)},
        {"1 March, leap year", LocalUnixMs(2024, 3, 1, 8, 0), DateTime::FromFields(2024, 2, 29)},
        {"1 January", LocalUnixMs(2025, 1, 1, 12, 0), DateTime::FromFields(2024, 12, 31)},
        {"late on the 23-hour day", LocalUnixMs(2024, 3, 31, 23, 30), DateTime::FromFields(2024, 3, 30)},
        {"late on the 25-hour day", LocalUnixMs(2024, 10, 27, 23, 30), DateTime::FromFields(2024, 10, 26)},
        {"early after the 25-hour day", LocalUnixMs(2024, 10, 28, 0, 30), DateTime::FromFields(2024, 10, 27)},
    };
    for (const Case& c : cases) {
        // The record takes its dates from the clock when constructed, so the clock has to be set
        // first.
        ScopedClock clock(c.now);
        GameData data;
        EXPECT_EQ(data.lastCheckinDay.ToString(), c.yesterday.ToString()) << c.when;
        EXPECT_EQ(data.lastCalculateCheckin.ToString(), c.yesterday.ToString()) << c.when;
    }
}

TEST(GameData, InstanceIsOneObjectKeepingItsChanges) {
    const std::shared_ptr<GameData>& first = GameData::Instance();
    const std::int64_t keys = first->keys;
    first->keys = keys + 41;
    EXPECT_EQ(GameData::Instance().get(), first.get());
    EXPECT_EQ(GameData::Instance()->keys, keys + 41);
    // Restores the starting value, since the instance is shared with any other test in the same
    // process.
    first->keys = keys;
}

TEST(GameData, ResetKeepsTheSharedListsWhileGenerateReplacesThem) {
    GameData data;
    std::shared_ptr<std::vector<bool>> board = data.gridStatus;  // as the board holds it
    std::shared_ptr<ShapeNameList> tray = data.shapeData;
    (*board)[0] = (*board)[99] = true;
    (*tray)[1] = "Shape4";
    (*tray)[3] = "";

    // Both resets must clear through the existing pointers; a holder such as board would otherwise
    // keep showing the old squares.
    data.ResetGridStatus();
    data.RestShapeData();
    EXPECT_EQ(data.gridStatus, board);
    EXPECT_EQ(*board, std::vector<bool>(100, false));
    EXPECT_EQ(data.shapeData, tray);
    EXPECT_EQ(*tray, ShapeNameList(4, std::nullopt));

    (*board)[5] = true;
    // Here the record gets new lists, so whoever holds the old pointer no longer sees the record's
    // changes.
    data.GenerateEmptyGrid();
    data.GenerateShapeData();
    EXPECT_NE(data.gridStatus, board);
    EXPECT_TRUE((*board)[5]) << "the board's old list is left alone";
    EXPECT_EQ(*data.gridStatus, std::vector<bool>(100, false));
    EXPECT_NE(data.shapeData, tray);
}

TEST(GameData, GenerateCheckinHistoryAppendsWithoutClearing) {
    GameData data;
    (*data.checkinHistory)[2] = true;
    data.GenerateCheckinHistory();
    // Seven existing days plus seven appended make 14, and the flag at index 2 stays the only true
    // one.
    ASSERT_EQ(data.checkinHistory->size(), 14u);
    EXPECT_TRUE((*data.checkinHistory)[2]);
    EXPECT_EQ(std::count(data.checkinHistory->begin(), data.checkinHistory->end(), true), 1);
}

TEST(GameData, EqualityComparesListContentNotIdentity) {
    GameData a;
    GameData b;
    // Each record works out its own dates, so two built on either side of midnight would differ;
    // copying them leaves the lists as the only difference under test.
    b.lastCheckinDay = a.lastCheckinDay;
    b.lastCalculateCheckin = a.lastCalculateCheckin;
    EXPECT_TRUE(a == b);
    (*b.gridStatus)[7] = true;
    EXPECT_FALSE(a == b);
    (*a.gridStatus)[7] = true;
    EXPECT_TRUE(a == b);
    (*b.shapeData)[0] = "";  // an empty name is not an empty slot
    EXPECT_FALSE(a == b);
}

TEST(DateTimeExtension, DayBoundaries) {
    struct Case {
        DateTime date;
        DateTime start;
        DateTime end;
    };
    // The inputs cover mid-day, exact midnight, a date before 1970 and both ends of the range,
    // where the start of MinValue and the end of MaxValue are the values themselves.
    const Case cases[] = {
        {DateTime::FromFields(2024, 5, 10, 13, 45, 7, 123), DateTime::FromFields(2024, 5, 10),
         DateTime::FromFields(2024, 5, 10, 23, 59, 59, 999)},
        {DateTime::FromFields(2024, 5, 10), DateTime::FromFields(2024, 5, 10),
         DateTime::FromFields(2024, 5, 10, 23, 59, 59, 999)},
        {DateTime::FromFields(1969, 12, 31, 18, 0), DateTime::FromFields(1969, 12, 31),
         DateTime::FromFields(1969, 12, 31, 23, 59, 59, 999)},
        {DateTime::MinValue(), DateTime::MinValue(), DateTime::FromFields(1, 1, 1, 23, 59, 59, 999)},
        {DateTime::MaxValue(), DateTime::FromFields(9999, 12, 31), DateTime::MaxValue()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTimeExtension::AbsoluteStart(c.date).ToString(), c.start.ToString()) << c.date.ToString();
        EXPECT_EQ(DateTimeExtension::AbsoluteEnd(c.date).ToString(), c.end.ToString()) << c.date.ToString();
    }
    EXPECT_EQ(DateTime{}, DateTimeExtension::MinDate());
    EXPECT_EQ(DateTime::MinValue().ToString(), "0001-01-01T00:00:00.000");
}

TEST(DateTime, ArithmeticSaturatesAndDaysFollowTheCalendar) {
    // Results past either end of the range stop at that end, even for the largest 64-bit offsets,
    // which would overflow a plain addition.
    EXPECT_EQ(DateTime::MinValue().AddDays(-1), DateTime::MinValue());
    EXPECT_EQ(DateTime::MaxValue().AddMilliseconds(INT64_MAX), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().AddMilliseconds(INT64_MIN), DateTime::MinValue());
    // Fields out of range carry over: month 13 is the next January and month 0 the previous
    // December. Below, 29 February 2023 becomes 1 March, and hour 24 moves it on to 2 March.
    EXPECT_EQ(DateTime::FromFields(2024, 13, 1), DateTime::FromFields(2025, 1, 1));
    EXPECT_EQ(DateTime::FromFields(2024, 0, 31), DateTime::FromFields(2023, 12, 31));
    EXPECT_EQ(DateTime::FromFields(2023, 2, 29, 24), DateTime::FromFields(2023, 3, 2));
    EXPECT_DOUBLE_EQ(DateTime::FromFields(2024, 3, 31).DaysSince(DateTime::FromFields(2024, 3, 30)), 1.0);
    // 2024 is a leap year, so 28 February to 1 March is two days, and noon adds the half.
    EXPECT_DOUBLE_EQ(DateTime::FromFields(2024, 3, 1, 12).DaysSince(DateTime::FromFields(2024, 2, 28)), 2.5);

    ScopedTimeZone tz(BERLIN);
    // 23:30 comes after the repeated hour of this 25-hour day, so the local time maps to a single
    // instant and the round trip is exact.
    const std::int64_t unix = LocalUnixMs(2024, 10, 27, 23, 30);
    const DateTime local = DateTime::FromUnixMs(unix);
    EXPECT_EQ(local.ToString(), "2024-10-27T23:30:00.000");
    EXPECT_EQ(local.ToUnixMs(), unix);
    ScopedClock clock(unix);
    EXPECT_EQ(DateTime::Today().ToString(), "2024-10-27T00:00:00.000");
}

}  // namespace
}  // namespace tenfold
