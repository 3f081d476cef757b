#pragma once
// The one facade through which the game requests and shows ads: the rules of AdsRules applied,
// the analytics counters raised, and a short loading overlay before full-screen ads. It talks to
// the installed ad network (adnet::AdNetwork::Current()).
//
// A scene component: the first live copy becomes `instance`; a copy made while another is live
// destroys its own node. Both initialise the network (harmless twice). It does not outlive its
// scene; the next scene's copy becomes `instance` once this one is gone.
//
// Rewarded-video requests: one pending caller at a time (OnRequestRewardMethod). Each request
// is numbered; an answer of the network for an older request than the pending one is logged and
// dropped, so a late answer never reaches a newer caller. A caller that gave up on its own
// (its time-out answered "failed") calls AbandonRewardRequest: a later answer for that request is
// then logged and dropped too, so no video is ever shown for an answer the player was told failed.
#include <cstdint>
#include <functional>

#include "engine/Component.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Node;
}

namespace tenfold {

class AdsManager : public engine::Component {
public:
    static AdsManager* instance;

    engine::Prefab loadingObj;                  // full-screen overlay shown before full-screen ads
    engine::Ref<engine::Node> loadingInstance;  // the overlay on screen, or null
    std::function<void(bool)> OnRequestRewardMethod;

    void Awake() override;
    void OnDestroy() override;

    bool IsBannerOnScreen() const;
    bool IsInterstitialAvailable() const;
    bool IsRewardVideoAvailable() const;

    void ShowBanner();
    void HideBanner();
    void RequestOpenAd();
    // Shows an app-open ad when forceShow or the rule allows; otherwise nothing, and `closed`
    // is not called.
    void ShowOpenAd(bool forceShow, std::function<void()> closed);
    void RequestInterstitialVideo();
    // `closed` runs when the ad closes, or at once when none is shown.
    void ShowInterstitial(std::function<void()> closed = {});
    // `complete(true)` once a video is ready to show; `complete(false)` at once when the rule
    // refuses, or when loading failed. No time-out of its own.
    void RequestRewardVideo(std::function<void(bool)> complete);
    // The network's answer for the pending request.
    void RequestRewardComplete(bool ok);
    // The pending caller gives up (its own time-out answered): a later answer is dropped.
    void AbandonRewardRequest();
    // Shows the video after the loading overlay; `complete(true)` when watched to the end.
    // Not called at all when the hide switches refuse.
    void ShowRewardedVideo(std::function<void(bool)> complete);
    void RemoveAds(bool remove);
    engine::Routine ShowLoadingBeforeShowAds(float time, std::function<void()> finished);

private:
    void RequestRewardCompleteFor(std::uint64_t request, bool ok);

    bool _isDuplicate = false;
    std::uint64_t _rewardRequest = 0;  // number of the pending request; 0 = none pending
    std::uint64_t _lastRewardRequest = 0;
};

}  // namespace tenfold
