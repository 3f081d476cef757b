// The banner trigger on game time with the wall clock following the frames: the timer's floor,
// a second schedule beside the first, the hide-all switch and the scenes without banners.
#include <gtest/gtest.h>

#include "game/ads/TriggerAdsController.h"
#include "tests/game/ads/AdsTestSupport.h"

namespace tenfold {
namespace {

// The record-loaded event, which the tests raise themselves, starts the controller. Its timer runs
// on game time while the rule that lets a banner through reads the wall clock, so the two must
// advance together for the banner counts to hold.
struct TriggerAdsControllerTest : testing::AdsFixture {
    TriggerAdsController* trigger = nullptr;

    void SetUp() override {
        AdsFixture::SetUp();
        record->isTutorialDone = true;
        auto build = [this](engine::Scene& scene) {
            trigger = scene.CreateRoot("TriggerAdsController")->AddComponent<TriggerAdsController>();
        };
        buildGame = build;
        buildHome = build;
        engine->scenes().Register("Other", build);  // build position 3: not the game scene
        WallClockFollowsFrames();
    }
    void Start(const std::string& scene = "Game") {
        Load(scene);
        GameEvents::OnGameDataLoaded.Raise();
    }
    // Counts every firing of the timer, also those whose banner the rule refuses, so it can exceed
    // bannerShows.
    int Firings() const { return log.Count("TriggerShowBannerInterval Called"); }
};

TEST_F(TriggerAdsControllerTest, TheTimerFiresOneSecondInThenEveryIntervalLessOneSecondNeverUnderThirty) {
    struct Case {
        std::int64_t interval;  // ms
        float repeat;           // s
        int bannersIn4Firings;
    };
    const Case cases[] = {
        {20'000, 30, 4},  // the floor: every firing is past the rule's 20 s
        {31'000, 30, 4},
        {32'000, 31, 4},
        {60'000, 59, 2},  // every second firing passes the 60 s rule
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        EXPECT_EQ(TriggerAdsController::BannerRepeatSeconds(c.interval), c.repeat);
    }
    // With 60 s the firings fall at 1, 60, 119 and 178 s. A firing 59 s after a banner is too soon
    // and one 118 s after is late enough, so only the first and third show one.
    for (const Case& c : {cases[0], cases[3]}) {
        SCOPED_TRACE(c.interval);
        record->intervalBetweenBannerAds = c.interval;
        // Without this the second case would start moments after the last banner of the first, and
        // its stamp would hold back the opening firing.
        AdsRules::ResetStamps();
        network->bannerShows = 0;
        log.Clear();
        Start();
        EXPECT_EQ(network->removeAdsCalls, std::vector<bool>{false});
        network->removeAdsCalls.clear();
        Seconds(0.95);
        EXPECT_EQ(Firings(), 0);
        Seconds(0.1);
        EXPECT_EQ(Firings(), 1);
        Seconds(c.repeat - 0.1);
        EXPECT_EQ(Firings(), 1);
        Seconds(0.1 + 2 * c.repeat);
        EXPECT_EQ(Firings(), 4);
        EXPECT_EQ(network->bannerShows, c.bannersIn4Firings);
    }
}

TEST_F(TriggerAdsControllerTest, ASecondTriggerAddsASecondScheduleAndBothRunOn) {
    record->intervalBetweenBannerAds = 20'000;
    Start();
    Seconds(10);
    // The first schedule fires at 1 and 31 s, this one at 11 and 41 s, which makes four by 41.05
    // s. Had it replaced the first, there would be three.
    trigger->TriggerAds();  // as after a remote-configuration apply
    Seconds(1.05);
    EXPECT_EQ(Firings(), 2);
    Seconds(30);
    EXPECT_EQ(Firings(), 4) << "the first schedule was not cancelled";
}

TEST_F(TriggerAdsControllerTest, HideAllAndScenesWithoutBannersStartNoTimer) {
    struct Case {
        const char* scene;
        bool hideAll;
        std::vector<bool> removeAds;
        int hides;
    };
    const Case cases[] = {
        {"Game", true, {true}, 0},
        {"Home", false, {false}, 1},
        {"Other", false, {false}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        record->isHideAllAds = c.hideAll;
        network->removeAdsCalls.clear();
        network->bannerHides = 0;
        log.Clear();
        Load(c.scene);
        GameEvents::OnGameDataLoaded.Raise();
        // A timer would first fire after 1 s, so 40 s is long enough to expose one.
        Seconds(40);
        EXPECT_EQ(network->removeAdsCalls, c.removeAds);
        EXPECT_EQ(network->bannerHides, c.hides);
        EXPECT_EQ(Firings(), 0);
    }
}

TEST_F(TriggerAdsControllerTest, ADisabledControllerIgnoresTheRecordLoad) {
    Start();
    Seconds(2);
    ASSERT_EQ(Firings(), 1);
    trigger->SetEnabled(false);
    // If heard, this would start another schedule that fires 1 s later. The old one is not due
    // again before 31 s, so it cannot blur the count.
    GameEvents::OnGameDataLoaded.Raise();
    Seconds(2);
    EXPECT_EQ(Firings(), 1);
}

}  // namespace
}  // namespace tenfold
