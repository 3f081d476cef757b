// The revive offer in the real game scene: its countdown, the player's choices at awkward
// moments, and the video request's first answer being final.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/game/gameover/GameOverTestSupport.h"

namespace tenfold {
namespace {

struct ReviveManagerTest : testing::GameOverFixture {
    // Runs to the first frame of the countdown.
    void RunToCountdown() {
        clock.Advance(60'000);
        for (int i = 0; i < 400 && Revive().state() != ReviveManager::State::CountingDown; ++i) engine->Tick();
        ASSERT_EQ(Revive().state(), ReviveManager::State::CountingDown);
    }
    // Runs until the offer has ended or `seconds` have passed; returns the seconds it took.
    double SecondsUntilOfferEnds(double seconds) {
        int frames = 0;
        while (recorder->Count("OnReviveEnd") == 0 && frames < seconds * 60) {
            engine->Tick();
            ++frames;
        }
        return frames / 60.0;
    }
};

TEST_F(ReviveManagerTest, TheCountdownShowsWholeSecondsRoundedUpAndThenEndsTheGame) {
    struct Case {
        std::int32_t recordSeconds;
        std::vector<std::string> labels;  // at 0.5 s, 1.5 s, ... of the countdown
        double lasts;
    };
    const Case cases[] = {
        {5, {"5", "4", "3", "2", "1"}, 5.0},
        {-1, {"5", "4", "3", "2", "1"}, 5.0},  // negative: TIME_COUNT_DOWN
        {2, {"2", "1"}, 2.0},
        {0, {}, 0.0},  // ends after the first tick
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.recordSeconds) + " s in the record");
        Start();
        // In memory, as remote configuration sets it (a save file's value is clamped to 0 and up).
        GameManager::CurrentGameData->timeReviveCountDown = c.recordSeconds;
        RunToCountdown();
        double at = 0;
        for (const std::string& label : c.labels) {
            Seconds(at == 0 ? 0.5 : 1.0);
            at += at == 0 ? 0.5 : 1.0;
            EXPECT_EQ(Label("TextCountDown"), label) << at << " s";
            EXPECT_NEAR(Find("ProgressCountDown")->GetComponent<engine::Image>()->fillAmount, 1 - at / c.lasts, 0.05);
        }
        const double rest = SecondsUntilOfferEnds(7) + (at == 0 ? 0 : at);
        EXPECT_EQ(recorder->Count("OnReviveEnd"), 1);
        EXPECT_NEAR(rest, c.lasts, 0.1) << "the offer lasts the countdown and a tick";
        EXPECT_FALSE(Shown("RevivePopup"));
    }
}

TEST_F(ReviveManagerTest, ChoicesDuringTheScaleInOrSeveralInOneFrameEndTheOfferOnce) {
    struct Case {
        const char* what;
        std::vector<std::string> taps;  // in one frame
        bool duringScaleIn;
        int requests;
        int ends;
    };
    const Case cases[] = {
        {"no thanks during the scale-in", {"ReviveNoThanksButton"}, true, 0, 1},
        {"watch during the scale-in", {"ReviveWatchButton"}, true, 1, 0},
        {"watch, then no thanks", {"ReviveWatchButton", "ReviveNoThanksButton"}, false, 1, 0},
        {"no thanks, then watch", {"ReviveNoThanksButton", "ReviveWatchButton"}, false, 0, 1},
        {"watch twice", {"ReviveWatchButton", "ReviveWatchButton"}, false, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        network->rewardRequests.clear();
        Start();
        clock.Advance(60'000);
        Seconds(2.5 + (c.duringScaleIn ? 0.6 : 0.8));
        ASSERT_EQ(Revive().state(),
                  c.duringScaleIn ? ReviveManager::State::ScalingIn : ReviveManager::State::CountingDown);
        for (const std::string& name : c.taps) QueueTap(Find(name)->position().xy());
        engine->Tick();
        Seconds(7);  // past the scale-in and a whole countdown
        EXPECT_EQ(network->rewardRequests.size(), static_cast<std::size_t>(c.requests));
        EXPECT_EQ(recorder->Count("OnReviveEnd"), c.ends);
        EXPECT_FALSE(Shown("RevivePopup"));
        EXPECT_EQ(Shown(GameOverPopup::POPUP_NAME), c.ends == 1);
        EXPECT_EQ(Shown("RequestAdsLoading"), c.requests == 1) << "still waiting for the network";
    }
}

TEST_F(ReviveManagerTest, AnAnswerAfterTheFallbackNeverShowsAVideoOrClearsLines) {
    Start();
    RunToCountdown();
    Tap("ReviveWatchButton");
    ASSERT_EQ(network->rewardRequests.size(), 1u);
    Seconds(9.9);
    EXPECT_TRUE(Shown("RequestAdsLoading"));
    Seconds(0.2);
    EXPECT_FALSE(Shown("RequestAdsLoading"));
    EXPECT_TRUE(Shown("RequestFailedPopup"));

    network->AnswerRewardRequest(0, true);  // the network's late "ready"
    Seconds(2);
    EXPECT_EQ(network->rewardedShows, 0);
    EXPECT_TRUE(Shown("RequestFailedPopup")) << "the player was told it failed; that stands";
    Tap("ReviveFailedOkButton");
    Seconds(3);
    EXPECT_EQ(recorder->Count("OnRandomEatBlockWhenReviveCompleted"), 0);
    EXPECT_EQ(recorder->Count("OnReviveEnd"), 1);
    EXPECT_TRUE(FinalPanelShown());
    EXPECT_EQ(Occupied(*Board().GridStatus()), 0);

    // Straight into ReviveManager, as a network that skipped the facade's check would answer.
    Revive().RequestCompleteMethod(true);
    Revive().WatchRewardedVideoComplete(true);
    Seconds(2);
    EXPECT_EQ(network->rewardedShows, 0);
    EXPECT_EQ(recorder->Count("OnRandomEatBlockWhenReviveCompleted"), 0);
    EXPECT_TRUE(log.Contains("RequestCompleteMethod: late answer True dropped"));
}

}  // namespace
}  // namespace tenfold
