/*
 * Runs each tracking call from one shared table and compares what reaches the log with what the
 * analytics client writes to a JSON-lines file in the test's data folder. The table is played once
 * with firebaseReady set, where log lines and events must both match, and once without it, where
 * only the log lines may appear. A last test blocks the file and checks that frames keep running
 * with a single complaint. Events are read back through a flush, so a test makes its calls first
 * and looks at the file afterwards.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ServicesTestSupport.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/services/TrackingManager.h"

namespace tenfold {
namespace {

using nlohmann::json;

class TrackingManagerTest : public testing::ServicesTest {
protected:
    // The base constructor has already run and switched collection off, so it is switched on here.
    // With collection on, firebaseReady is the only switch the tests below vary.
    TrackingManagerTest() { cloud::Analytics::SetAnalyticsCollectionEnabled(true); }

    std::filesystem::path file() const { return data() / "analytics.jsonl"; }
    // Flushes first so that events still waiting are in the file, then parses one JSON object per
    // line. A missing file reads as empty text and gives no events; a malformed line makes
    // json::parse throw, which fails the test.
    std::vector<json> Events() {
        EXPECT_TRUE(cloud::Analytics::Flush());
        std::vector<json> events;
        std::istringstream in(ReadText(file()));
        for (std::string line; std::getline(in, line);) events.push_back(json::parse(line));
        return events;
    }
};

// Every operation once, in a fixed order, with the log line and the events it must produce.
struct Call {
    // The whole line, since the test compares for equality and not for a substring.
    const char* logLine;
    std::function<void()> call;
    std::vector<json> events;  // {"name", "params"}
};

// The order matters: the first test picks events 4 and 6 by index for its type checks. The 13
// calls give 14 events, because one rating call sends three and the other none. Parameterless
// events use json::object(), as empty braces would make a null that differs from an empty object.
std::vector<Call> EveryOperation() {
    auto plain = [](const char* name) { return json{{"name", name}, {"params", json::object()}}; };
    return {
        {"LogGameOver", [] { TrackingManager::LogGameOver(); }, {plain("number_of_game_over")}},
        {"LogWatchAdsGetRotate",
         [] { TrackingManager::LogWatchAdsGetRotate(); },
         {plain("number_of_watch_ads_to_get_rotate")}},
        {"LogClickRanking", [] { TrackingManager::LogClickRanking(); }, {plain("number_of_click_ranking")}},
        {"LogLevel", [] { TrackingManager::LogLevel(12); }, {plain("Level_12")}},
        {"LogHighestLevel",
         [] { TrackingManager::LogHighestLevel(9); },
         {{{"name", "highest_level"}, {"params", {{"highest_level_value", 9}}}}}},
        {"LogAchievedNewBest", [] { TrackingManager::LogAchievedNewBest(); }, {plain("number_of_achieved_new_best")}},
        {"LogTimeInGameScene",
         [] { TrackingManager::LogTimeInGameScene(2.5f); },
         {{{"name", "time_in_game_scene"}, {"params", {{"time_in_game_scene_value", 2.5}}}}}},
        // A wall clock set back makes the period negative: it is reported as none.
        {"LogTimeInGameScene",
         [] { TrackingManager::LogTimeInGameScene(-3600.0f); },
         {{{"name", "time_in_game_scene"}, {"params", {{"time_in_game_scene_value", 0.0}}}}}},
        {"LogRequestAds", [] { TrackingManager::LogRequestAds(); }, {plain("number_of_request_ads")}},
        {"LogShowAdsSuccess", [] { TrackingManager::LogShowAdsSuccess(); }, {plain("number_of_show_ads_success")}},
        {"LogBadReasonRating",
         [] {
             // The repeated reason is deliberate: three entries must give three events in the
             // order passed, with no merging, yet only one log line.
             TrackingManager::LogBadReasonRating({TrackingManager::RATING_TOO_MANY_BUGS,
                                                  TrackingManager::RATING_BAD_EXPERIENCE,
                                                  TrackingManager::RATING_TOO_MANY_BUGS});
         },
         {plain("bad_reason_rating_rating_too_many_bugs"), plain("bad_reason_rating_rating_bad_experience"),
          plain("bad_reason_rating_rating_too_many_bugs")}},
        {"LogBadReasonRating", [] { TrackingManager::LogBadReasonRating({}); }, {}},
        {"LogClickRevive", [] { TrackingManager::LogClickRevive(); }, {plain("number_of_click_revive")}},
    };
}

TEST_F(TrackingManagerTest, WhenReadyEachOperationLogsItsNameAndSendsItsEvents) {
    // Needs no restoring, because the fixture puts the flag back to false before and after each
    // test.
    FireBaseInit::firebaseReady = true;
    testing::ThreadSafeLog log;
    std::vector<std::string> expectedLog;
    std::vector<json> expectedEvents;
    for (const Call& c : EveryOperation()) {
        c.call();
        expectedLog.push_back(c.logLine);
        for (const json& e : c.events) expectedEvents.push_back(e);
    }

    std::vector<std::string> lines;
    for (const auto& [level, line] : log.Lines()) lines.push_back(line);
    // Comparing the full lists also catches extra lines, such as an error from the analytics
    // client.
    EXPECT_EQ(lines, expectedLog);

    const std::vector<json> events = Events();
    // Fatal on a mismatch, because the loop indexes both lists by the same i.
    ASSERT_EQ(events.size(), expectedEvents.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i]["name"], expectedEvents[i]["name"]) << i;
        EXPECT_EQ(events[i]["params"], expectedEvents[i]["params"]) << i;
        EXPECT_EQ(events[i]["time"], NOW) << i;
    }
    // JSON numbers compare by value, so 9 and 9.0 would pass the check above. The stored types
    // need checks of their own.
    EXPECT_TRUE(events[4]["params"]["highest_level_value"].is_number_integer());
    EXPECT_TRUE(events[6]["params"]["time_in_game_scene_value"].is_number_float());
}

TEST_F(TrackingManagerTest, BeforeReadyEveryOperationOnlyLogs) {
    testing::ThreadSafeLog log;
    std::size_t operations = 0;
    for (const Call& c : EveryOperation()) {
        c.call();
        ++operations;
    }
    // One line per call, including the rating call with an empty list.
    EXPECT_EQ(log.Lines().size(), operations);
    // Without the flush, a missing file could just mean that the events had not been written yet.
    ASSERT_TRUE(cloud::Analytics::Flush());
    EXPECT_FALSE(std::filesystem::exists(file()));
}

// Tracks the game over every frame, as a busy game would.
class EveryFrameTracker : public engine::Component {
public:
    void Update() override {
        TrackingManager::LogGameOver();
        ++frames;
    }
    int frames = 0;
};

TEST_F(TrackingManagerTest, UnwritableFileGivesOneLogLineAndPlayGoesOn) {
    FireBaseInit::firebaseReady = true;
    // A directory at the file's path makes opening it for writing fail.
    std::filesystem::create_directory(file());
    testing::ThreadSafeLog log;
    EveryFrameTracker* tracker = nullptr;
    StartEngine([&](engine::Scene& s) { tracker = s.CreateRoot("Tracker")->AddComponent<EveryFrameTracker>(); });

    for (int i = 0; i < 60; ++i) {
        _engine->Tick();
        // Flushes at frames 0, 10, 20, 30, 40 and 50, plus the one after the loop, spread the
        // failed writes over seven rounds. Only then does a count of one message show that the
        // error is not repeated. Flush must still return true although nothing can be written.
        if (i % 10 == 0) {
            ASSERT_TRUE(cloud::Analytics::Flush());
        }
    }
    ASSERT_TRUE(cloud::Analytics::Flush());

    EXPECT_EQ(tracker->frames, 60);
    EXPECT_EQ(log.Count("LogGameOver"), 60);
    EXPECT_EQ(log.Count("Analytics: cannot write"), 1);
}

}  // namespace
}  // namespace tenfold
