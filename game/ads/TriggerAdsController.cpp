/*
 * Turns a loaded game record into ad behaviour: it tells the network whether ads are removed and,
 * in the game scene, starts a repeating timer for banners. The timer only prompts; AdsManager
 * applies the banner rule at each attempt.
 */
#include "game/ads/TriggerAdsController.h"

#include "adnet/AdNetwork.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "game/ads/AdsManager.h"
#include "game/state/GameData.h"
#include "game/state/GameEvents.h"
#include "game/state/GameManager.h"

namespace tenfold {

void TriggerAdsController::Awake() {
    // TriggerAds schedules by this exact name, so the two strings must stay equal.
    RegisterMethod("TriggerShowBannerInterval", [this] { TriggerShowBannerInterval(); });
}

void TriggerAdsController::OnEnable() {
    GameEvents::OnGameDataLoaded.Subscribe(this, &TriggerAdsController::OnGameDataLoaded);
}

void TriggerAdsController::OnDisable() {
    GameEvents::OnGameDataLoaded.Unsubscribe(this, &TriggerAdsController::OnGameDataLoaded);
}

void TriggerAdsController::OnGameDataLoaded() { TriggerAds(); }

float TriggerAdsController::BannerRepeatSeconds(long long intervalBetweenBannerAds) {
    // The integer division drops part seconds first: 90500 ms gives 90 - 1 = 89 s, while 20000 ms
    // gives 19 and is raised to 30.
    const float repeat = static_cast<float>(intervalBetweenBannerAds / 1000 - 1);
    return repeat > MIN_BANNER_REPEAT_SECONDS ? repeat : MIN_BANNER_REPEAT_SECONDS;
}

void TriggerAdsController::TriggerAds() {
    adnet::AdNetwork& network = adnet::AdNetwork::Current();
    const GameData* data = GameManager::CurrentGameData.get();
    if (data == nullptr) {
        engine::Log::Info("TriggerAds --> no record loaded yet");
        return;
    }
    if (data->isHideAllAds) {
        network.RemoveAds(true);
        return;
    }
    // Sent even when nothing was hidden before, so that an earlier RemoveAds(true) is taken back.
    network.RemoveAds(false);
    if (engine::Engine::Current().scenes().activeSceneBuildIndex() != GAME_SCENE_BUILD_INDEX) {
        network.HideBanner();
        return;
    }
    InvokeRepeating("TriggerShowBannerInterval", FIRST_BANNER_DELAY,
                    BannerRepeatSeconds(data->intervalBetweenBannerAds));
}

void TriggerAdsController::TriggerShowBannerInterval() {
    engine::Log::Info("TriggerShowBannerInterval Called");
    // With no live manager this attempt is skipped, and the schedule carries on.
    if (AdsManager::instance != nullptr) AdsManager::instance->ShowBanner();
}

}  // namespace tenfold
