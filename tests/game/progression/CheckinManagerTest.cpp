#include <sstream>

#include "engine/tween/Tweens.h"
#include "tests/game/progression/CheckinTestSupport.h"

namespace tenfold::testing {
namespace {

struct Walk {
    const char* name;
    int type;
    int canMissingDay;
    int madeOn;  // day of March 2025 on which the record was made (its dates: the day before)
    // "open D": Home and the popup opened on day D at 10:00; "claim": a tap on the open day's
    // block; "tap N": a tap on day N's block.
    std::vector<std::string> steps;
    const char* blocks;  // A available, C complete, M missing, . coming
    int keys;
    bool redDot;
};

using CheckinWalk = CheckinFixture;

// The calendar as the player walks through dates, each date opened from a fresh load of Home.
// Days are worth 1, 3, 5, 5, 10, 10 and 15 keys. March 10 2025 is a Monday.
TEST_F(CheckinWalk, MovesOnePerDayAndHandlesMissedDaysByType) {
    const Walk walks[] = {
        {"a fresh record opens day 1", 1, 1, 10, {"open 10"}, "A......", 0, true},
        {"consecutive days",
         1,
         1,
         10,
         {"open 10", "claim", "open 11", "claim", "open 12", "claim"},
         "CCC....",
         9,
         false},
        {"day 3 on Monday, Tuesday opens day 4",
         1,
         1,
         8,
         {"open 8", "claim", "open 9", "claim", "open 10", "claim", "open 11"},
         "CCCA...",
         9,
         true},
        {"type 1, Wednesday: reset, then day 1",
         1,
         1,
         8,
         {"open 8", "claim", "open 9", "claim", "open 10", "claim", "open 12"},
         "A......",
         9,
         true},
        {"type 2, Wednesday: day 4 missed, day 5 open",
         2,
         1,
         8,
         {"open 8", "claim", "open 9", "claim", "open 10", "claim", "open 12"},
         "CCCMA..",
         9,
         true},
        {"type 2, Tuesday unclaimed, then Wednesday: 4 and 5 missed",
         2,
         1,
         8,
         {"open 8", "claim", "open 9", "claim", "open 10", "claim", "open 11", "open 12"},
         "CCCMMA.",
         9,
         true},
        {"type 2 beyond the tolerance resets", 2, 1, 10, {"open 10", "claim", "open 13"}, "A......", 1, true},
        {"type 2, day 6 claimed, two days later wraps to day 1",
         2,
         1,
         4,
         {"open 4", "claim", "open 5", "claim", "open 6", "claim", "open 7", "claim", "open 8", "claim", "open 9",
          "claim", "open 11"},
         "A......",
         34,
         true},
        {"day 7 claimed: all coming until the next day",
         1,
         1,
         4,
         {"open 4", "claim", "open 5", "claim", "open 6", "claim", "open 7", "claim", "open 8", "claim", "open 9",
          "claim", "open 10", "claim"},
         ".......",
         49,
         false},
        {"after day 7, day 1 opens",
         1,
         1,
         4,
         {"open 4", "claim", "open 5", "claim", "open 6", "claim", "open 7", "claim", "open 8", "claim", "open 9",
          "claim", "open 10", "claim", "open 11"},
         "A......",
         49,
         true},
        {"any other type freezes the calendar",
         0,
         1,
         10,
         {"open 10", "tap 1", "open 11", "tap 1"},
         ".......",
         0,
         false},
        {"claiming twice on one day", 1, 1, 10, {"open 10", "claim", "tap 1", "open 10", "tap 1"}, "C......", 1, false},
        {"claim, clock back a day, forward again",
         1,
         1,
         10,
         {"open 10", "claim", "open 9", "tap 1", "tap 2", "open 10", "tap 1", "tap 2", "open 11"},
         "CA.....",
         1,
         true},
        // Day 1 opened on the 10th, claimed with the clock back on the 9th: the 10th has had
        // its claim, the calendar may not open another day on it.
        {"day opened, clock back, claimed, forward again",
         1,
         1,
         10,
         {"open 10", "open 9", "claim", "open 10", "tap 1", "tap 2"},
         "C......",
         1,
         false},
    };
    for (const Walk& w : walks) {
        SCOPED_TRACE(w.name);
        clock.Set(LocalMs(w.madeOn));
        {
            GameData record = NewRecord();
            record.checkinType = w.type;
            record.canMissingDay = w.canMissingDay;
            WriteSave(record);
        }
        for (const std::string& step : w.steps) {
            std::istringstream words(step);
            std::string op;
            int n = 0;
            words >> op >> n;
            if (op == "open") {
                OpenHome(LocalMs(n));
                OpenPopup();
            } else if (op == "claim") {
                ASSERT_GE(Record().curCheckinDay, 1) << step;
                TapDay(Record().curCheckinDay);
            } else {
                TapDay(n);
            }
        }
        EXPECT_EQ(Blocks(), w.blocks);
        EXPECT_EQ(Record().keys, w.keys);
        EXPECT_EQ(RedDot(), w.redDot);
        EXPECT_EQ(ReadSave().keys, w.keys);
    }
}

// Passes save the calendar and log each step; the popup refreshes its blocks only while shown.
TEST_F(CheckinWalk, LoadRunsTwoPassesAndTheClaimOne) {
    WriteSave(NewRecord());
    OpenHome(LocalMs(10));
    EXPECT_EQ(log.Count("UpdateCalculateCheckin: 1"), 2);
    EXPECT_TRUE(
        log.Contains("UpdateCalculateCheckin: today 2025-03-10T00:00:00.000, days 1, curCheckinDay 1, "
                     "isReceivedDailyBonusToday false"));
    EXPECT_EQ(ReadSave().curCheckinDay, 1);
    EXPECT_EQ(Blocks(), ".......");  // not refreshed while the popup is closed
    OpenPopup();
    EXPECT_EQ(log.Count("UpdateCalculateCheckin: 1"), 4);
    TapDay(1);
    EXPECT_EQ(log.Count("UpdateCalculateCheckin: 1"), 5);
    EXPECT_TRUE(ReadSave().isReceivedDailyBonusToday);
}

struct KeyChangeProbe {
    std::vector<GameData> savedAtKeyChange;
    void OnKeyChange() { savedAtKeyChange.push_back(CheckinFixture::ReadSave()); }
};

// A claim adds the keys and marks the day in one save, so a process killed after that save
// leaves a record that can neither lose the keys nor claim the day again.
TEST_F(CheckinWalk, TheSaveThatHoldsTheKeysHoldsTheClaim) {
    WriteSave(NewRecord());
    OpenHome(LocalMs(10));
    OpenPopup();
    KeyChangeProbe probe;
    GameEvents::OnKeyChange.Subscribe(&probe, &KeyChangeProbe::OnKeyChange);
    TapDay(1);
    GameEvents::OnKeyChange.Unsubscribe(&probe, &KeyChangeProbe::OnKeyChange);
    ASSERT_EQ(probe.savedAtKeyChange.size(), 1u);
    const GameData& saved = probe.savedAtKeyChange[0];
    EXPECT_EQ(saved.keys, 1);
    EXPECT_TRUE(saved.isReceivedDailyBonusToday);
    EXPECT_EQ(saved.lastCheckinDay, Midnight(10));
    EXPECT_TRUE((*saved.checkinHistory)[0]);
}

// Several fingers on the popup in one frame: on the open day twice and on the next day.
TEST_F(CheckinWalk, TapsOnSeveralBlocksInOneFrameGrantOnce) {
    WriteSave(NewRecord());
    OpenHome(LocalMs(10));
    OpenPopup();
    const engine::Vec2 day1 = Find("Day1")->position().xy();
    const engine::Vec2 day2 = Find("Day2")->position().xy();
    Send(engine::InputEventType::PointerDown, day1, 0);
    Send(engine::InputEventType::PointerDown, day2, 1);
    Send(engine::InputEventType::PointerDown, day1 + engine::Vec2{10, 0}, 2);
    Frames(1);
    Send(engine::InputEventType::PointerUp, day1, 0);
    Send(engine::InputEventType::PointerUp, day2, 1);
    Send(engine::InputEventType::PointerUp, day1 + engine::Vec2{10, 0}, 2);
    Frames(1);
    EXPECT_EQ(Record().keys, 1);
    EXPECT_EQ(Blocks(), "C......");
    EXPECT_EQ(log.Count("UpdateCalculateCheckin: 1"), 5);  // 4 to load and open, 1 claim
}

TEST_F(CheckinWalk, LabelsSayKeyBelowTwoAndKeysFromTwo) {
    clock.Set(LocalMs(10));
    GameData record = NewRecord();
    record.checkinDay1 = 1;
    record.checkinDay2 = 2;
    record.checkinDay3 = 0;
    WriteSave(record);
    OpenHome(LocalMs(10));
    OpenPopup();
    EXPECT_EQ(Block(1).availableKeys->text, "1 key");
    EXPECT_EQ(Block(1).comingKeys->text, "1 key");
    EXPECT_EQ(Block(2).comingKeys->text, "2 keys");
    EXPECT_EQ(Block(3).comingKeys->text, "0 key");
    EXPECT_EQ(Block(7).missingKeys->text, "15 keys");
}

// The first visit shows the pulsing hand over the open day once; a claim hides it.
TEST_F(CheckinWalk, TutorialHandPointsAtTheOpenDayOnce) {
    WriteSave(NewRecord());
    OpenHome(LocalMs(10));
    engine::Node* hand = Manager().hand->node();
    OpenPopup();
    ASSERT_TRUE(hand->activeSelf());
    EXPECT_EQ(hand->localPosition(), Manager().listHandPosition[0]);
    EXPECT_TRUE(engine::Tweens::IsTweening(hand));
    EXPECT_TRUE(Record().isCheckinTutorialCompleted);
    TapDay(1);
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_EQ(hand->localScale(), engine::Vec3::One());
    ClosePopup();
    OpenHome(LocalMs(11));
    OpenPopup();
    EXPECT_EQ(Blocks(), "CA.....");
    EXPECT_FALSE(Manager().hand->node()->activeSelf());
}

// A claim while the popup still scales in on the first visit: the hand that the scale-in's end
// brings must not point at a day already claimed.
TEST_F(CheckinWalk, AClaimDuringTheFirstScaleInLeavesNoHand) {
    WriteSave(NewRecord());
    OpenHome(LocalMs(10));
    TapNode("CheckinButton");
    Seconds(0.1);
    TapNode("Day1");
    ASSERT_EQ(Record().keys, 1);
    Seconds(0.6);
    EXPECT_FALSE(Manager().hand->node()->activeSelf());
    EXPECT_EQ(Blocks(), "C......");
}

}  // namespace
}  // namespace tenfold::testing
