// The timing rules at their boundaries, on the virtual wall clock: which comparisons pass at
// equality, which switches refuse, and that a stamp moves only when its rule lets an ad through.
#include <cstdint>
#include <functional>

#include <gtest/gtest.h>

#include "engine/PlayerPrefs.h"
#include "game/ads/AdsRules.h"
#include "tests/game/ads/AdsTestSupport.h"

namespace tenfold {
namespace {

constexpr std::int64_t MINUTE = 60'000;

// Pairs a rule with the stamp it reads and moves, so one loop can run the same checks on all three
// rules.
struct StampedRule {
    const char* name;
    bool (*rule)();
    std::int64_t* stamp;
};
const StampedRule BANNER{"banner", &AdsRules::CanShowBannerAds, &AdsRules::lastTimeBannerAds};
const StampedRule INTERSTITIAL{"interstitial", &AdsRules::CanShowInterstitialAds, &AdsRules::lastTimeInterstitialAds};
const StampedRule REWARD_REQUEST{"reward request", &AdsRules::CanRequestRewardAds,
                                 &AdsRules::lastTimeRequestRewardsAds};

struct StampedCase {
    const StampedRule* rule;
    const char* what;
    // Times are given as ages, so a larger number means longer ago; the loop turns them into
    // absolute stamps.
    std::int64_t sinceSession;  // now - session, ms
    std::int64_t sinceStamp;    // now - the rule's stamp, ms
    std::function<void(GameData&)> set;
    bool passes;
};

struct AdsRulesTest : testing::AdsFixture {
    // The base set-up has to come first, because RemoteDefaults writes to the record and reads the
    // clock.
    void SetUp() override {
        AdsFixture::SetUp();
        RemoteDefaults();
    }
    // The remote defaults: one minute of grace and one minute between ads of each kind.
    void RemoteDefaults() {
        *record = GameData();
        // Starts the grace period now, so a test that needs it over must move the session back or
        // finish the tutorial.
        record->session = clock.NowUnixMs();
        record->showAdsAfterMilliseconds = MINUTE;
        record->intervalBetweenBannerAds = MINUTE;
        record->intervalBetweenInterstitialAds = MINUTE;
        record->limitRequestRewardAds = MINUTE;
    }
};

TEST_F(AdsRulesTest, StampedRulesAtTheirBoundariesAndSwitches) {
    // Leaves the remote defaults as they are, for cases that differ only in their times.
    auto none = [](GameData&) {};
    auto tutorialDone = [](GameData& d) { d.isTutorialDone = true; };
    const StampedCase cases[] = {
        // Banner: grace (only before the tutorial is done) and spacing both pass at equality.
        {&BANNER, "grace one ms short", MINUTE - 1, MINUTE, none, false},
        {&BANNER, "grace reached exactly", MINUTE, MINUTE, none, true},
        {&BANNER, "tutorial done skips the grace", 20'000, MINUTE, tutorialDone, true},
        {&BANNER, "spacing one ms short", MINUTE, MINUTE - 1, tutorialDone, false},
        {&BANNER, "hide all", MINUTE, MINUTE, [](GameData& d) { d.isHideAllAds = true; }, false},
        {&BANNER, "hide banner", MINUTE, MINUTE, [](GameData& d) { d.isHideBannerAds = true; }, false},
        {&BANNER, "hide interstitials only", MINUTE, MINUTE, [](GameData& d) { d.isHideInterAds = true; }, true},
        // Interstitial: fails only below each interval; the grace holds after the tutorial too.
        {&INTERSTITIAL, "spacing reached exactly", MINUTE, MINUTE, none, true},
        {&INTERSTITIAL, "spacing one ms short", MINUTE, MINUTE - 1, none, false},
        {&INTERSTITIAL, "grace one ms short, tutorial done", MINUTE - 1, MINUTE, tutorialDone, false},
        {&INTERSTITIAL, "hide all", MINUTE, MINUTE, [](GameData& d) { d.isHideAllAds = true; }, false},
        {&INTERSTITIAL, "hide interstitials", MINUTE, MINUTE, [](GameData& d) { d.isHideInterAds = true; }, false},
        {&INTERSTITIAL, "hide banners only", MINUTE, MINUTE, [](GameData& d) { d.isHideBannerAds = true; }, true},
        // Reward requests: no grace, spacing passes at equality.
        {&REWARD_REQUEST, "limit reached exactly", 0, MINUTE, none, true},
        {&REWARD_REQUEST, "limit one ms short", 0, MINUTE - 1, none, false},
        {&REWARD_REQUEST, "hide all", 0, MINUTE, [](GameData& d) { d.isHideAllAds = true; }, false},
        {&REWARD_REQUEST, "hide rewards", 0, MINUTE, [](GameData& d) { d.isHideRewardAds = true; }, false},
    };
    for (const StampedCase& c : cases) {
        SCOPED_TRACE(std::string(c.rule->name) + ": " + c.what);
        // Restores the defaults before the case's own change, so a switch set by one case never
        // reaches the next.
        RemoteDefaults();
        c.set(*record);
        // The virtual clock stands still within a case, so the rule sees this same time and the
        // stamp can be compared exactly.
        const std::int64_t now = clock.NowUnixMs();
        // For an age of 20'000 the session began 20 s ago, well inside the 60 s grace, so that
        // banner passes only because the tutorial is done.
        record->session = now - c.sinceSession;
        *c.rule->stamp = now - c.sinceStamp;
        // Called once per case: a pass moves the stamp to now, and a second call would find 0 ms
        // elapsed and be refused.
        EXPECT_EQ(c.rule->rule(), c.passes);
        EXPECT_EQ(*c.rule->stamp, c.passes ? now : now - c.sinceStamp) << "the stamp moves exactly when it passes";
        // The stamps are static and would otherwise carry over into later tests.
        AdsRules::ResetStamps();
    }
}

TEST_F(AdsRulesTest, AFreshRecordLetsEveryAdThroughAtOnce) {
    *record = GameData();  // before remote configuration: every threshold 0
    // No time has passed since the session began, and 0 ms still meets a threshold of 0.
    record->session = clock.NowUnixMs();
    EXPECT_TRUE(AdsRules::CanShowInterstitialAds());
    EXPECT_TRUE(AdsRules::CanShowBannerAds());
    EXPECT_TRUE(AdsRules::CanRequestRewardAds());
    // The call above has just moved the stamp to now, so this one passes with 0 ms elapsed.
    EXPECT_TRUE(AdsRules::CanRequestRewardAds()) << "a zero limit lets the next request through at once";
}

TEST_F(AdsRulesTest, TheBannerRuleLetsEverySecondFiringOfAFiftyNineSecondTimerThrough) {
    // Removes the grace period, leaving the spacing between banners as the only thing that
    // decides.
    record->isTutorialDone = true;
    std::vector<bool> passed;
    for (int firing = 0; firing < 4; ++firing) {
        passed.push_back(AdsRules::CanShowBannerAds());
        // The firing at 0 s passes and sets the stamp. At 59 s it is 1 s short and the stamp
        // stays, so at 118 s it passes. At 177 s only 59 s have gone by since that pass, so it is
        // refused.
        AdvanceMs(59'000);
    }
    EXPECT_EQ(passed, (std::vector<bool>{true, false, true, false}));
}

TEST_F(AdsRulesTest, VideoShowAndAppOpenRulesFollowTheirSwitches) {
    struct Case {
        const char* what;
        std::function<void()> set;
        bool video, appOpen;
    };
    const Case cases[] = {
        {"nothing hidden", [] {}, true, true},
        {"hide all", [this] { record->isHideAllAds = true; }, false, false},
        {"hide rewards", [this] { record->isHideRewardAds = true; }, false, true},
        {"hide app-open (stored)", [] { engine::PlayerPrefs::SetInt("Is_Hide_Open_Ads", 1); }, true, false},
        {"no record loaded yet", [] { GameManager::CurrentGameData.reset(); }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        *record = GameData();
        // Puts back the record that the last case takes away.
        GameManager::CurrentGameData = record;
        // This switch is stored in the preferences, so a fresh record does not clear it.
        engine::PlayerPrefs::DeleteKey("Is_Hide_Open_Ads");
        c.set();
        // Without a record the video rule still passes while both app-open rules refuse.
        EXPECT_EQ(AdsRules::CanShowRewardVideoAds(), c.video);
        EXPECT_EQ(AdsRules::CanShowOpenAds(), c.appOpen);
        EXPECT_EQ(AdsRules::CanRequestOpenAd(), c.appOpen);
        // Holds in every case, even with all ads hidden or no record: the switches stop an
        // interstitial from being shown, not from being requested.
        EXPECT_TRUE(AdsRules::CanRequestInterstitialAds());
    }
}

}  // namespace
}  // namespace tenfold
