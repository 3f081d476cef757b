#pragma once
// The app's own timing rules for ads: whether an ad may be shown or requested now. The
// thresholds live in the record (GameManager::CurrentGameData, filled by remote configuration);
// the three last-time stamps live here for the process and are never saved. Every rule reads
// the engine's wall clock afresh (Unix ms), so the virtual clock of a headless run moves them.
//
// The interval tests compare "now - stamp" with the interval exactly as stated beside each rule:
// the banner and request rules pass at equality, the interstitial rule fails only below it.
#include <cstdint>

namespace tenfold {

class AdsRules {
public:
    AdsRules() = delete;

    static inline std::int64_t lastTimeBannerAds = 0;
    static inline std::int64_t lastTimeInterstitialAds = 0;
    static inline std::int64_t lastTimeRequestRewardsAds = 0;

    static bool CanShowBannerAds();
    static bool CanRequestOpenAd();
    static bool CanShowOpenAds();
    static bool CanRequestInterstitialAds();
    static bool CanShowInterstitialAds();
    static bool CanShowRewardVideoAds();
    static bool CanRequestRewardAds();

    // Back to the start of the process (tests, and a fresh engine context).
    static void ResetStamps();

private:
    static bool CheckRuleShowBannerAds();
    static bool CheckRuleShowInterstitialAds();
    static bool CheckRuleShowRewardVideoAds();
    static bool CheckRuleRequestRewardAds();
    static bool CheckRuleShowOpenAds();
};

}  // namespace tenfold
