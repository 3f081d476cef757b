#include <functional>

#include "game/state/DateTimeExtension.h"
#include "tests/game/progression/CheckinTestSupport.h"

namespace tenfold::testing {
namespace {

using CheckinClock = CheckinFixture;

// Home stays open across midnight: a countdown started 2 s before it reads 00:00:02, 00:00:01
// and 00:00:00 a second apart, then the calendar moves on, about a second after midnight. It
// does so whether the popup is open or was opened and closed again.
TEST_F(CheckinClock, MidnightWhileHomeIsOpenOpensTheNextDay) {
    for (const bool popupOpen : {true, false}) {
        SCOPED_TRACE(popupOpen ? "popup open" : "popup closed");
        clock.Set(LocalMs(10));
        WriteSave(NewRecord());
        OpenHome(LocalMs(10, 23, 59, 30));
        OpenPopup();
        TapDay(1);
        if (!popupOpen) ClosePopup();
        ASSERT_FALSE(RedDot());

        clock.Set(LocalMs(10, 23, 59, 58));
        Manager().StartCountDown();
        Seconds(1);
        EXPECT_EQ(CountDown(), "00:00:02");
        Seconds(1);
        EXPECT_EQ(CountDown(), "00:00:01");
        EXPECT_EQ(Record().curCheckinDay, 1);
        Seconds(1);
        EXPECT_EQ(CountDown(), "00:00:00");
        EXPECT_EQ(Record().curCheckinDay, 2);
        EXPECT_FALSE(Record().isReceivedDailyBonusToday);
        EXPECT_TRUE(RedDot());
        EXPECT_EQ(Blocks(), popupOpen ? "CA....." : "C......");  // a closed popup refreshes when it opens
        EXPECT_TRUE(Manager().isCountingDown());                 // towards the next midnight
    }
}

struct BadRecord {
    const char* name;
    std::function<void(GameData&)> spoil;
    const char* logLine;  // "" = none expected
    const char* today;    // the blocks once Home and the popup are open
    const char* tomorrow;
};

// Check-in fields out of range in a saved record are brought back with a log line; the home
// scene opens, and nothing can be claimed twice.
TEST_F(CheckinClock, OutOfRangeFieldsAreBroughtBackWithoutASecondClaim) {
    const DateTime yesterday = Midnight(9);
    const BadRecord cases[] = {
        {"day 9", [](GameData& r) { r.curCheckinDay = 9; }, "curCheckinDay 9 is out of range, now 0", "A......",
         "CA....."},
        {"day -2", [](GameData& r) { r.curCheckinDay = -2; }, "curCheckinDay -2 is out of range, now 0", "A......",
         "CA....."},
        {"a last claim in the year 3000",
         [](GameData& r) {
             r.curCheckinDay = 3;
             r.isReceivedDailyBonusToday = true;
             r.lastCheckinDay = DateTime::FromFields(3000, 1, 1);
         },
         "lastCheckinDay 3000-01-01T00:00:00.000 is in the far future, the calendar starts again tomorrow", ".......",
         "A......"},
        {"a last claim at 10:37",
         [yesterday](GameData& r) {
             r.curCheckinDay = 2;
             r.isReceivedDailyBonusToday = true;
             (*r.checkinHistory)[0] = (*r.checkinHistory)[1] = true;
             r.lastCheckinDay = yesterday.AddMilliseconds(10 * 3'600'000 + 37 * 60'000);
         },
         "lastCheckinDay 2025-03-09T10:37:00.000 is not a midnight, now 2025-03-09T00:00:00.000", "CCA....", "CCCA..."},
        {"day 7 still marked claimed",
         [](GameData& r) {
             r.curCheckinDay = 7;
             r.isReceivedDailyBonusToday = true;
             r.checkinHistory->assign(7, true);
         },
         "curCheckinDay 7 is claimed, the cycle is complete: now 0", "A......", "CA....."},
        {"type 5 freezes the calendar and is kept", [](GameData& r) { r.checkinType = 5; }, "", ".......", "......."},
    };
    for (const BadRecord& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        clock.Set(LocalMs(10));
        GameData record = NewRecord();
        c.spoil(record);
        WriteSave(record);
        OpenHome(LocalMs(10));
        if (*c.logLine != '\0') {
            EXPECT_TRUE(log.Contains(std::string("Save file: ") + c.logLine));
        } else {
            EXPECT_EQ(log.Count("Save file: "), 0);
        }
        OpenPopup();
        EXPECT_EQ(Blocks(), c.today);
        const std::int64_t keys = Record().keys;
        for (int day = 1; day <= 7; ++day) TapDay(day);
        EXPECT_LE(Record().keys, keys + 15);  // at most the one open day
        OpenHome(LocalMs(11));
        OpenPopup();
        EXPECT_EQ(Blocks(), c.tomorrow);
        EXPECT_EQ(Record().checkinType, record.checkinType);
    }
}

struct ZoneCase {
    const char* zone;
    int month, day, hour, minute, second;  // local time of the count's start
    const char* firstText;                 // real time to the next local midnight
};

// Days are local calendar days of the process time zone (TZ); the countdown runs in real
// seconds, so the day of a daylight-saving change lasts 23 or 25 hours.
TEST_F(CheckinClock, DaysFollowTheLocalZoneAcrossDaylightSavingChanges) {
    const ZoneCase cases[] = {
        {"Europe/Berlin", 3, 30, 1, 59, 59, "21:00:01"},  // 02:00 -> 03:00
        {"Europe/Berlin", 10, 26, 1, 0, 0, "24:00:00"},   // 03:00 -> 02:00
        {"Europe/Berlin", 3, 12, 23, 0, 0, "01:00:00"},
        {"UTC", 3, 30, 1, 59, 59, "22:00:01"},
    };
    for (const ZoneCase& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.firstText);
        ScopedTimeZone zone(c.zone);
        clock.Set(LocalMs(10));
        WriteSave(NewRecord());
        OpenHome(LocalMs(10));
        clock.Set(LocalMs(c.day, c.hour, c.minute, c.second, c.month));
        Manager().StartCountDown();
        Seconds(1);
        EXPECT_EQ(CountDown(), c.firstText);
    }

    // In Berlin, 00:30 on March 30 is still March 29 in UTC: the calendar moves by the local date.
    ScopedTimeZone zone("Europe/Berlin");
    clock.Set(LocalMs(29, 23, 0));
    WriteSave(NewRecord());
    OpenHome(LocalMs(29, 23, 30));
    OpenPopup();
    TapDay(1);
    OpenHome(LocalMs(30, 0, 30));
    OpenPopup();
    EXPECT_EQ(Blocks(), "CA.....");
    EXPECT_EQ(Record().lastCalculateCheckin, DateTimeExtension::AbsoluteStart(DateTime::FromUnixMs(LocalMs(30, 1))));
}

}  // namespace
}  // namespace tenfold::testing
