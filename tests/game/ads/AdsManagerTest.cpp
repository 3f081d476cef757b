// The ad facade over a stand-in network: rules and counters per operation, the one-second
// loading overlay before full-screen ads, and rewarded-video answers that come too late.
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "game/ads/AdsManager.h"
#include "tests/game/ads/AdsTestSupport.h"

namespace tenfold {
namespace {

// Each callback made by Collect appends to the same list, so a test can check the number of
// answers and their order as well as their values.
struct AdsManagerTest : testing::AdsFixture {
    std::vector<bool> answers;  // what the reward callbacks received, in order
    std::function<void(bool)> Collect() {
        return [this](bool ok) { answers.push_back(ok); };
    }
};

TEST_F(AdsManagerTest, InterstitialShowsAfterOneSecondOfLoadingOverlayOfGameTime) {
    Load();
    network->interstitialReady = true;
    int closed = 0;
    Ads().ShowInterstitial([&closed] { ++closed; });
    // Asserts instead of expecting, since the next check dereferences the overlay.
    ASSERT_TRUE(LoadingShown());
    EXPECT_EQ(Ads().loadingInstance->parent(), Ads().node()) << "the overlay hangs under the manager's node";
    EXPECT_EQ(Logged("LogRequestAds"), 1);
    // The success is counted when the overlay goes up, before the network is asked to show
    // anything.
    EXPECT_EQ(Logged("LogShowAdsSuccess"), 1);
    EXPECT_EQ(Logged("ShowInterstitial --> IsInterstitialAvailable : True"), 1);

    engine::Time::SetTimeScale(0);  // frozen game time holds the overlay
    Seconds(3);
    EXPECT_TRUE(LoadingShown());
    engine::Time::SetTimeScale(1);
    // The 3 frozen seconds add nothing, so the overlay has now run for 0.9 s. The 0.15 s step
    // below brings it to 1.05 s, just past the one-second mark.
    Seconds(0.9);
    EXPECT_TRUE(LoadingShown());
    EXPECT_EQ(network->interstitialShows, 0);
    Seconds(0.15);
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(Ads().node()->childCount(), 0u) << "the overlay is destroyed, not just hidden";
    EXPECT_EQ(network->interstitialShows, 1);
    EXPECT_EQ(Logged("ShowInterstitial --> Loading Finish "), 1);
    EXPECT_EQ(closed, 0) << "closed runs when the card closes";
    network->interstitialClosed();
    EXPECT_EQ(closed, 1);
}

TEST_F(AdsManagerTest, RefusedOrUnloadedInterstitialCallsBackAtOnce) {
    struct Case {
        const char* what;
        std::function<void()> set;
        // Tells a refusal by the rules, which is logged and must leave the stamp alone, from an ad
        // that is merely not loaded.
        bool ruleRefuses;
    };
    const Case cases[] = {
        {"no ad loaded", [this] { network->interstitialReady = false; }, false},
        {"hide all", [this] { record->isHideAllAds = true; }, true},
        {"hide interstitials", [this] { record->isHideInterAds = true; }, true},
        {"30 s after the last of a 60 s interval",
         [this] {
             // Only 30'000 of the required 60'000 ms have passed, so the rule refuses.
             record->intervalBetweenInterstitialAds = 60'000;
             AdsRules::lastTimeInterstitialAds = clock.NowUnixMs() - 30'000;
         },
         true},
    };
    Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        *record = GameData();
        // The stamps are static and the log is shared by all cases, so both are cleared to keep
        // one case from affecting the counts or timing of the next.
        AdsRules::ResetStamps();
        network->interstitialReady = true;
        log.Clear();
        c.set();
        // Read after the case's setup, because one of the cases sets the stamp itself.
        const std::int64_t stampBefore = AdsRules::lastTimeInterstitialAds;
        int closed = 0;
        Ads().ShowInterstitial([&closed] { ++closed; });
        EXPECT_EQ(closed, 1) << "before ShowInterstitial returns";
        EXPECT_FALSE(LoadingShown());
        EXPECT_EQ(Logged("LogRequestAds"), 1) << "counted before any rule";
        EXPECT_EQ(Logged("LogShowAdsSuccess"), 0);
        EXPECT_EQ(Logged("ShowInterstitial --> Not show because rule not correct "), c.ruleRefuses ? 1 : 0);
        if (c.ruleRefuses) {
            EXPECT_EQ(AdsRules::lastTimeInterstitialAds, stampBefore);
        }
        // Comes after the log checks, as it would add to the counts they read.
        Ads().ShowInterstitial();  // no callback given: nothing to call
    }
    // Waits longer than the overlay lasts, so that a show wrongly scheduled by any case would have
    // reached the network by now.
    Seconds(1.5);
    EXPECT_EQ(network->interstitialShows, 0);
}

TEST_F(AdsManagerTest, RewardedVideoCountsAndShowsAfterTheOverlayOrNotAtAllWhenHidden) {
    Load();
    network->rewardedReady = true;
    Ads().ShowRewardedVideo(Collect());
    EXPECT_TRUE(LoadingShown());
    EXPECT_EQ(Logged("LogShowAdsSuccess"), 1);
    EXPECT_EQ(Logged("LogWatchAdsGetRotate"), 1);
    Seconds(1.05);
    ASSERT_EQ(network->rewardedShows, 1);
    EXPECT_EQ(Logged("ShowRewardedVideo --> Loading Finish "), 1);
    network->rewardedFinished(true);
    EXPECT_EQ(answers, std::vector<bool>{true});

    // Tries each switch alone on a fresh record. Unlike a refused interstitial, which calls back
    // at once, a refused video leaves its callback uncalled.
    for (auto hide : {&GameData::isHideAllAds, &GameData::isHideRewardAds}) {
        *record = GameData();
        (*record).*hide = true;
        Ads().ShowRewardedVideo(Collect());
        EXPECT_FALSE(LoadingShown());
    }
    Seconds(1.5);
    EXPECT_EQ(network->rewardedShows, 1);
    EXPECT_EQ(answers, std::vector<bool>{true}) << "a refused show never calls back";
}

TEST_F(AdsManagerTest, RewardRequestRefusedByTheRuleAnswersFalseAtOnceUncounted) {
    Load();
    record->limitRequestRewardAds = 60'000;
    Ads().RequestRewardVideo(Collect());
    // Answered before the clock moves, so the second request is refused for its timing and not
    // because one is still pending.
    network->AnswerRewardRequest(0, true);
    // One millisecond short of the 60'000 ms limit.
    AdvanceMs(59'999);
    Ads().RequestRewardVideo(Collect());
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_EQ(network->rewardRequests.size(), 1u) << "the refused one never reaches the network";
    EXPECT_EQ(Logged("LogRequestAds"), 1);
}

TEST_F(AdsManagerTest, AnAnswerAfterTheCallerGaveUpIsDroppedAndShowsNoVideo) {
    Load();
    network->rewardedReady = true;
    // The caller's own fallback: after its time-out it tells the player the video failed.
    Ads().RequestRewardVideo([&](bool ok) {
        // Would start a video if the late answer got through, which makes the zero show count
        // below meaningful.
        if (ok) Ads().ShowRewardedVideo(Collect());
    });
    Seconds(10);
    // Drops the pending request without calling its callback; the network still holds its side and
    // can answer later.
    Ads().AbandonRewardRequest();

    network->AnswerRewardRequest(0, true);  // the network wakes up
    Seconds(1.5);
    EXPECT_EQ(network->rewardedShows, 0) << "no video for an answer the player was told failed";
    EXPECT_EQ(Logged("RequestRewardComplete --> late answer True for request 1 dropped"), 1);
}

TEST_F(AdsManagerTest, AnOlderRequestsAnswerNeverReachesTheNewerCaller) {
    Load();
    std::vector<bool> first, second;
    Ads().RequestRewardVideo([&first](bool ok) { first.push_back(ok); });
    Ads().RequestRewardVideo([&second](bool ok) { second.push_back(ok); });  // replaces the pending one
    network->AnswerRewardRequest(0, true);
    EXPECT_TRUE(second.empty()) << "the first request's answer is not the second's";
    EXPECT_EQ(Logged("late answer True for request 1 dropped (pending: 2)"), 1);
    network->AnswerRewardRequest(1, false);
    EXPECT_EQ(second, std::vector<bool>{false});
    EXPECT_TRUE(first.empty()) << "a replaced callback is never called";
    // Calls the manager directly with nothing pending, so the callback must not run a second time.
    Ads().RequestRewardComplete(true);  // a second answer for a request already answered
    EXPECT_EQ(second, std::vector<bool>{false});
}

TEST_F(AdsManagerTest, AnAnswerAfterTheScenesManagerIsGoneIsDropped) {
    Load();
    Ads().RequestRewardVideo(Collect());
    // Loading another scene destroys the manager while the network still holds its request. The
    // answer must notice this and not reach the old caller.
    Load("Home");
    EXPECT_EQ(AdsManager::instance, nullptr);
    network->AnswerRewardRequest(0, true);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(Logged("dropped: its AdsManager is gone"), 1);
}

TEST_F(AdsManagerTest, BannerCountsOnlyWhatTheRuleLetsThrough) {
    Load();
    record->intervalBetweenBannerAds = 60'000;
    Ads().ShowBanner();
    EXPECT_TRUE(network->bannerShown);
    EXPECT_EQ(Logged("ShowBanner --> IsBannerOnScreen : False"), 1) << "the state before the show";
    EXPECT_EQ(Logged("LogRequestAds"), 1);
    EXPECT_EQ(Logged("LogShowAdsSuccess"), 1);
    AdvanceMs(30'000);
    // Only 30'000 of 60'000 ms have passed. The call itself is logged again, but the request is
    // not counted, whereas interstitial requests are counted before any rule.
    Ads().ShowBanner();
    EXPECT_EQ(Logged("AdsManager -> ShowBanner"), 2);
    EXPECT_EQ(Logged("LogRequestAds"), 1);
    EXPECT_EQ(network->bannerShows, 1);
}

TEST_F(AdsManagerTest, ASecondManagerRemovesItselfAndTheFirstStaysTheInstance) {
    // Set before Load, so that the scene is built with a second manager in it.
    buildGame = [](engine::Scene& scene) { scene.CreateRoot("Second")->AddComponent<AdsManager>(); };
    Load();
    // Gives the duplicate's removal a frame to take effect before its root is looked up.
    Frames(1);
    ASSERT_NE(AdsManager::instance, nullptr);
    EXPECT_EQ(AdsManager::instance->node()->name(), "AdsManager");
    EXPECT_EQ(engine->scenes().activeScene()->FindRoot("Second"), nullptr);
    EXPECT_EQ(network->initializeCalls, 2) << "both initialise the network";
}

}  // namespace
}  // namespace tenfold
