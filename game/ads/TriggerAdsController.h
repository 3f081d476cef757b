#pragma once
// Starts the periodic banner attempts in the game scene and pushes the hide-all switch to the
// ad network. Runs TriggerAds when the record is loaded (hub event OnGameDataLoaded, subscribed
// while enabled) and after each remote-configuration apply.
//
// The banner timer is an InvokeRepeating of TriggerShowBannerInterval by name on game time:
// first call 1 s after TriggerAds, then every max(intervalBetweenBannerAds / 1000 - 1, 30) s
// (whole seconds of the interval, one less than the rule's spacing so the rule, not the timer,
// decides). A second TriggerAds in the same scene adds a second schedule beside the first; both
// end with the component.
#include "engine/Component.h"

namespace tenfold {

class TriggerAdsController : public engine::Component {
public:
    static constexpr int GAME_SCENE_BUILD_INDEX = 2;
    static constexpr float FIRST_BANNER_DELAY = 1.f;          // s
    static constexpr float MIN_BANNER_REPEAT_SECONDS = 30.f;  // s

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void TriggerAds();
    void TriggerShowBannerInterval();
    void OnGameDataLoaded();

    // The repeat of the banner timer for a banner interval (ms), in seconds.
    static float BannerRepeatSeconds(long long intervalBetweenBannerAds);
};

}  // namespace tenfold
