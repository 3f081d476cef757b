/*
 * Passes the game's ad requests to the current ad network, asking AdsRules where a rule applies
 * and raising tracking counters on the way. Interstitials and rewarded videos share one coroutine
 * that puts up an overlay, waits, removes it and only then calls the network. Rewarded-video loads
 * carry a number, and only an answer matching the pending number reaches the stored callback.
 */
#include "game/ads/AdsManager.h"

#include <string>
#include <utility>

#include "adnet/AdNetwork.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "game/ads/AdsRules.h"
#include "game/services/TrackingManager.h"

namespace tenfold {
namespace {

constexpr float LOADING_SECONDS = 1.f;  // the overlay before every full-screen ad, game time

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// Looked up at each use instead of being cached, so calls go to whichever network is current at
// that moment.
adnet::AdNetwork& Network() { return adnet::AdNetwork::Current(); }

std::string RequestName(std::uint64_t request) { return request == 0 ? "none" : std::to_string(request); }

}  // namespace

AdsManager* AdsManager::instance = nullptr;

void AdsManager::Awake() {
    if (instance != nullptr && instance != this) {
        _isDuplicate = true;
        engine::Destroy(node());
    } else {
        instance = this;
    }
    Network().Initialize();
}

void AdsManager::OnDestroy() {
    // A duplicate being destroyed must leave the live copy's pointer alone.
    if (instance == this) instance = nullptr;
}

bool AdsManager::IsBannerOnScreen() const { return Network().IsBannerOnScreen(); }
bool AdsManager::IsInterstitialAvailable() const { return Network().IsInterstitialAvailable(); }
bool AdsManager::IsRewardVideoAvailable() const { return Network().IsRewardedVideoAvailable(); }

void AdsManager::ShowBanner() {
    engine::Log::Info("AdsManager -> ShowBanner");
    // A pass also stamps the banner time inside AdsRules, so ask once per attempt.
    if (!AdsRules::CanShowBannerAds()) return;
    TrackingManager::LogRequestAds();
    engine::Log::Info(std::string("ShowBanner --> IsBannerOnScreen : ") + TrueFalse(Network().IsBannerOnScreen()));
    Network().ShowBanner(adnet::BannerPosition::Bottom, adnet::BannerType::Ordinary);
    if (Network().IsBannerOnScreen()) TrackingManager::LogShowAdsSuccess();
}

void AdsManager::HideBanner() { Network().HideBanner(); }

void AdsManager::RequestOpenAd() {
    if (AdsRules::CanRequestOpenAd()) Network().RequestAppOpenAd();
}

void AdsManager::ShowOpenAd(bool forceShow, std::function<void()> closed) {
    if (forceShow || AdsRules::CanShowOpenAds()) Network().ShowAppOpenAd(std::move(closed));
}

void AdsManager::RequestInterstitialVideo() {
    // The network keeps what it loaded; nothing waits for the answer.
    Network().RequestInterstitial([](bool) {});
}

void AdsManager::ShowInterstitial(std::function<void()> closed) {
    TrackingManager::LogRequestAds();
    // This rule stamps its time when it passes, so a second call in the same attempt could be
    // refused by the interval.
    if (!AdsRules::CanShowInterstitialAds()) {
        engine::Log::Info("ShowInterstitial --> Not show because rule not correct ");
    } else if (Network().IsInterstitialAvailable()) {
        TrackingManager::LogShowAdsSuccess();
        engine::Log::Info(std::string("ShowInterstitial --> IsInterstitialAvailable : ") +
                          TrueFalse(Network().IsInterstitialAvailable()));
        // The callback moves into the coroutine, and the return below skips the direct call at the
        // end, so it is not run twice.
        StartCoroutine(ShowLoadingBeforeShowAds(LOADING_SECONDS, [closed = std::move(closed)]() mutable {
            engine::Log::Info("ShowInterstitial --> Loading Finish ");
            Network().ShowInterstitial(std::move(closed));
        }));
        return;
    }
    if (closed) closed();
}

void AdsManager::RequestRewardVideo(std::function<void(bool)> complete) {
    // A refusal leaves a pending request untouched. With limitRequestRewardAds at 5000, a call
    // 3000 ms after the last accepted one fails here, before the number or the callback changes.
    if (!AdsRules::CanRequestRewardAds()) {
        if (complete) complete(false);
        return;
    }
    TrackingManager::LogRequestAds();
    // A newer request replaces the pending one: the older answer, whenever it comes, is dropped.
    const std::uint64_t request = ++_lastRewardRequest;
    // Number and callback are stored before the network is called, so an answer given during that
    // call already finds its match.
    _rewardRequest = request;
    OnRequestRewardMethod = std::move(complete);
    // The network may answer after this manager's scene is gone; the weak handle then drops it.
    engine::Ref<AdsManager> self(this);
    Network().RequestRewardedVideo([self, request](bool ok) {
        if (AdsManager* manager = self.get()) {
            manager->RequestRewardCompleteFor(request, ok);
        } else {
            engine::Log::Info("RequestRewardComplete --> answer for request " + RequestName(request) +
                              " dropped: its AdsManager is gone");
        }
    });
}

// Uses the pending number, so the answer is accepted whenever a request is pending and dropped
// when none is.
void AdsManager::RequestRewardComplete(bool ok) { RequestRewardCompleteFor(_rewardRequest, ok); }

void AdsManager::RequestRewardCompleteFor(std::uint64_t request, bool ok) {
    // If request 2 replaced request 1, an answer for 1 is dropped (1 != 2) and one for 2 goes
    // through. Zero needs its own test: with nothing pending, _rewardRequest is 0 as well and the
    // two would compare equal.
    if (request == 0 || request != _rewardRequest) {
        engine::Log::Info("RequestRewardComplete --> late answer " + std::string(TrueFalse(ok)) + " for request " +
                          RequestName(request) + " dropped (pending: " + RequestName(_rewardRequest) + ")");
        return;
    }
    // Zeroed before the callback runs, so a repeated answer is dropped and a request started
    // inside the callback keeps its new number.
    _rewardRequest = 0;
    // Cleared before the call: the caller may start a new request from inside it.
    std::function<void(bool)> method = std::exchange(OnRequestRewardMethod, nullptr);
    if (method) method(ok);
}

void AdsManager::AbandonRewardRequest() {
    if (_rewardRequest != 0) {
        engine::Log::Info("RequestRewardVideo --> request " + RequestName(_rewardRequest) +
                          " abandoned by its caller; a later answer is dropped");
    }
    // _lastRewardRequest keeps its value: restarting the numbering would let a late answer match a
    // newer request.
    _rewardRequest = 0;
    OnRequestRewardMethod = nullptr;
}

void AdsManager::ShowRewardedVideo(std::function<void(bool)> complete) {
    if (!AdsRules::CanShowRewardVideoAds()) return;
    TrackingManager::LogShowAdsSuccess();
    TrackingManager::LogWatchAdsGetRotate();
    engine::Log::Info(std::string("ShowRewardedVideo --> IsRewardVideoAvailable : ") +
                      TrueFalse(Network().IsRewardedVideoAvailable()));
    StartCoroutine(ShowLoadingBeforeShowAds(LOADING_SECONDS, [complete = std::move(complete)]() mutable {
        engine::Log::Info("ShowRewardedVideo --> Loading Finish ");
        Network().ShowRewardedVideo(std::move(complete));
    }));
}

void AdsManager::RemoveAds(bool remove) { Network().RemoveAds(remove); }

engine::Routine AdsManager::ShowLoadingBeforeShowAds(float time, std::function<void()> finished) {
    // Each run removes its own overlay, so two overlapping runs never leave one behind.
    engine::Ref<engine::Node> shown = engine::Instantiate(loadingObj, node());
    loadingInstance = shown;
    co_await engine::WaitForSeconds(time);
    // The overlay may have been destroyed during the wait, which leaves the handle empty.
    if (shown) engine::Destroy(shown.get());
    // If a later run has recorded its own overlay meanwhile, the field stays with that one.
    if (loadingInstance == shown) loadingInstance = nullptr;
    // Runs last, so the overlay's removal has been requested before the ad is shown.
    if (finished) finished();
}

}  // namespace tenfold
