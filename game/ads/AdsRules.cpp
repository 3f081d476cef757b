#include "game/ads/AdsRules.h"

#include "engine/PlayerPrefs.h"
#include "engine/WallClock.h"
#include "game/state/GameData.h"
#include "game/state/GameManager.h"

namespace tenfold {
namespace {

// Stored by remote configuration; 0 = app-open ads allowed.
constexpr const char* IS_HIDE_OPEN_ADS = "Is_Hide_Open_Ads";

// The record the rules read. Until a scene's GameManager adopts one, the default record stands
// in: every threshold 0, every switch off.
const GameData& Record() {
    static const GameData defaults;
    return GameManager::CurrentGameData ? *GameManager::CurrentGameData : defaults;
}

}  // namespace

bool AdsRules::CanShowBannerAds() { return CheckRuleShowBannerAds(); }
bool AdsRules::CanRequestOpenAd() { return CheckRuleShowOpenAds(); }
bool AdsRules::CanShowOpenAds() { return CheckRuleShowOpenAds(); }
bool AdsRules::CanRequestInterstitialAds() { return true; }
bool AdsRules::CanShowInterstitialAds() { return CheckRuleShowInterstitialAds(); }
bool AdsRules::CanShowRewardVideoAds() { return CheckRuleShowRewardVideoAds(); }
bool AdsRules::CanRequestRewardAds() { return CheckRuleRequestRewardAds(); }

void AdsRules::ResetStamps() {
    lastTimeBannerAds = 0;
    lastTimeInterstitialAds = 0;
    lastTimeRequestRewardsAds = 0;
}

bool AdsRules::CheckRuleShowBannerAds() {
    const GameData& data = Record();
    const std::int64_t now = engine::WallClock::Now();
    // Before the tutorial is done, banners wait for the grace period like interstitials.
    const bool grace = data.isTutorialDone || now - data.session >= data.showAdsAfterMilliseconds;
    const bool spacing =
        !data.isHideAllAds && !data.isHideBannerAds && now - lastTimeBannerAds >= data.intervalBetweenBannerAds;
    if (!grace || !spacing) return false;
    lastTimeBannerAds = now;
    return true;
}

bool AdsRules::CheckRuleShowInterstitialAds() {
    const GameData& data = Record();
    if (data.isHideAllAds || data.isHideInterAds) return false;
    const std::int64_t now = engine::WallClock::Now();
    if (now - lastTimeInterstitialAds < data.intervalBetweenInterstitialAds) return false;
    // The grace period holds whether or not the tutorial is done.
    if (now - data.session < data.showAdsAfterMilliseconds) return false;
    lastTimeInterstitialAds = now;
    return true;
}

bool AdsRules::CheckRuleShowRewardVideoAds() {
    const GameData& data = Record();
    return !data.isHideAllAds && !data.isHideRewardAds;
}

bool AdsRules::CheckRuleRequestRewardAds() {
    const GameData& data = Record();
    if (data.isHideAllAds || data.isHideRewardAds) return false;
    const std::int64_t now = engine::WallClock::Now();
    if (now - lastTimeRequestRewardsAds < data.limitRequestRewardAds) return false;
    lastTimeRequestRewardsAds = now;
    return true;
}

bool AdsRules::CheckRuleShowOpenAds() {
    if (!GameManager::CurrentGameData) return false;
    return engine::PlayerPrefs::GetInt(IS_HIDE_OPEN_ADS, 0) == 0 && !GameManager::CurrentGameData->isHideAllAds;
}

}  // namespace tenfold
