#pragma once
// The offer of rotation charges for a rewarded video: a popup whose watch button requests a video
// through AdsManager::instance, shows it, and grants 2 charges 1 s (game time) after the player
// watched it to the end.
//
//   closed --OnShowGetRotationBoard--> open (OnPopupShow(true); scales in from 0.01 over 1.2 s)
//   open --OnShowRewardedVideoAds--> loading (requestAdsFrame + requestAdsLoading shown)
//   loading --answer false, or no answer within `timeout`--> failure message (popup stays open)
//   loading --answer true--> closed (OnPopupShow(false)), the video plays
//   video watched to the end --1 s--> +2 charges saved, OnRotateChange, OnShowAddRotateAnimation(2)
//   video closed early --> nothing
//
// The first answer of a request is final. The fallback timer answers "failed" after `timeout`
// seconds of game time and tells AdsManager the request is abandoned; an answer of the network
// that arrives after that (or for an older request) is logged and dropped, so the player who was
// told it failed never gets a video for it. One request at a time: the watch button does nothing
// while one is pending.
//
// Its routines (the fallback, the delayed grant) run on this component's node: put it on a node
// that stays active while the popup, dim and frames under it are shown and hidden.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class Node;
}

namespace tenfold {

class GetRotationBoard : public engine::Component {
public:
    static constexpr std::int32_t ROTATIONS_PER_VIDEO = 2;
    static constexpr float GRANT_DELAY_SECONDS = 1;
    static constexpr float POPUP_START_SCALE = 0.01f;
    static constexpr float POPUP_SECONDS = 1.2f;

    // Set by the scene.
    engine::Ref<engine::Node> dimBackground;
    engine::Ref<engine::Node> getRotationPopup;
    engine::Ref<engine::Node> requestAdsFrame;
    engine::Ref<engine::Node> requestAdsLoading;
    engine::Ref<engine::Node> requestFailedPopup;

    bool isCallBackCalled = false;
    float timeout = 10;  // seconds of game time

    // Bound to scene buttons.
    void OnShowGetRotationBoard();
    void OnHideGetRotationBoard();
    void OnShowRewardedVideoAds();

    void OnShowRequestLoading(bool isShow);
    void OnShowRequestFailed(bool isShow);
    // The answer to the pending request; a second answer is logged and dropped.
    void RequestCompleteMethod(bool completed);
    void WatchRewardedVideoComplete(bool completed);
    engine::Routine TriggerHandleIfAdsNotCallBack(float time);
    engine::Routine HandleAddRotate(float time);

    bool IsRequestPending() const { return _request != 0 && !isCallBackCalled; }

private:
    // An answer of the ad layer for request number `request`.
    void AnswerFor(std::uint64_t request, bool completed);

    std::uint64_t _request = 0;  // number of the latest request; 0 before the first
    engine::RoutineHandle _fallback = 0;
    engine::Tween _scaleIn;
};

}  // namespace tenfold
