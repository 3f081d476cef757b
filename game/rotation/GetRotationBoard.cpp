/*
 * Runs the popup that trades a watched video for rotation charges. A tap raises the request
 * counter and asks AdsManager for a video; the answer, a missing AdsManager and the timeout
 * routine all end in RequestCompleteMethod, which acts on the first of them only. Success closes
 * the popup and shows the video, and a completed video starts the delayed grant; failure shows the
 * failed popup. _request tells one request from the next, and isCallBackCalled tells whether the
 * current one is settled.
 */
#include "game/rotation/GetRotationBoard.h"

#include <string>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/tween/Tweens.h"
#include "game/ads/AdsManager.h"
#include "game/state/GameEvents.h"
#include "game/state/GameManager.h"

namespace tenfold {
namespace {

void SetShown(const engine::Ref<engine::Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

const char* Answer(bool completed) { return completed ? "ready" : "failed"; }

}  // namespace

void GetRotationBoard::OnShowGetRotationBoard() {
    // Already open (a second tap that got through in the same frame): nothing to add.
    if (dimBackground && dimBackground->activeSelf()) return;
    GameEvents::OnPopupShow.Raise(true);
    SetShown(dimBackground, true);
    engine::Node* popup = getRotationPopup.get();
    if (popup == nullptr) return;
    // Ends an earlier scale-in, which would otherwise animate the same node alongside the new one.
    _scaleIn.Kill();
    popup->SetLocalScale({POPUP_START_SCALE, POPUP_START_SCALE, POPUP_START_SCALE});
    _scaleIn = engine::Tweens::Scale(popup, 1.f, POPUP_SECONDS)
                   .SetEase(engine::Ease::InOutBack)
                   .OnStart([this] { SetShown(getRotationPopup, true); })
                   .SetLink(this);
}

void GetRotationBoard::OnHideGetRotationBoard() {
    // A scale-in that has not begun would show the popup again when it starts.
    _scaleIn.Kill();
    GameEvents::OnPopupShow.Raise(false);
    SetShown(dimBackground, false);
    SetShown(getRotationPopup, false);
}

void GetRotationBoard::OnShowRewardedVideoAds() {
    if (IsRequestPending()) {
        engine::Log::Info("GetRotationBoard: a rewarded-video request is already pending");
        return;
    }
    OnShowRequestLoading(true);
    // Cleared before the request goes out, because the answer can arrive inside the call; clearing
    // it afterwards would wipe that answer.
    isCallBackCalled = false;
    const std::uint64_t request = ++_request;
    AdsManager* ads = AdsManager::instance;
    if (ads == nullptr) {
        engine::Log::Warning("GetRotationBoard: no AdsManager in this scene; the request fails");
        RequestCompleteMethod(false);
        return;
    }
    // The answer may come after this popup's scene is gone: reach it through a weak handle.
    ads->RequestRewardVideo([self = engine::Ref<GetRotationBoard>(this), request](bool completed) {
        if (self) self->AnswerFor(request, completed);
    });
    // A refusal answers at once; only a request still open needs the fallback.
    if (!isCallBackCalled && request == _request) _fallback = StartCoroutine(TriggerHandleIfAdsNotCallBack(timeout));
}

void GetRotationBoard::OnShowRequestLoading(bool isShow) {
    SetShown(requestAdsFrame, isShow);
    SetShown(requestAdsLoading, isShow);
}

void GetRotationBoard::OnShowRequestFailed(bool isShow) {
    SetShown(requestAdsFrame, isShow);
    SetShown(requestFailedPopup, isShow);
}

void GetRotationBoard::AnswerFor(std::uint64_t request, bool completed) {
    // Say request 1 timed out and request 2 is open: a late answer to 1 carries 1 against 2 and
    // must not settle the new one.
    if (request != _request) {
        engine::Log::Info(std::string("GetRotationBoard: answer \"") + Answer(completed) +
                          "\" for an older rewarded-video request; dropped");
        return;
    }
    RequestCompleteMethod(completed);
}

void GetRotationBoard::RequestCompleteMethod(bool completed) {
    // Catches a second answer to the same request, such as one that comes after the timeout has
    // failed it.
    if (isCallBackCalled) {
        engine::Log::Info(std::string("GetRotationBoard: late answer \"") + Answer(completed) +
                          "\" after the request was already answered; dropped, no video shown");
        return;
    }
    isCallBackCalled = true;
    // Zero stands for no fallback, as when the answer comes inside the request call.
    if (_fallback != 0) StopCoroutine(_fallback);
    _fallback = 0;
    OnShowRequestLoading(false);
    if (!completed) {
        OnShowRequestFailed(true);
        return;
    }
    // Closes the popup before the video, which also raises OnPopupShow with false.
    OnHideGetRotationBoard();
    if (AdsManager* ads = AdsManager::instance) {
        ads->ShowRewardedVideo([self = engine::Ref<GetRotationBoard>(this)](bool watched) {
            if (self) self->WatchRewardedVideoComplete(watched);
        });
    }
}

void GetRotationBoard::WatchRewardedVideoComplete(bool completed) {
    if (!completed) return;
    StartCoroutine(HandleAddRotate(GRANT_DELAY_SECONDS));
}

engine::Routine GetRotationBoard::TriggerHandleIfAdsNotCallBack(float time) {
    // Copied before the wait; afterwards _request may already belong to a newer request.
    const std::uint64_t request = _request;
    co_await engine::WaitForSeconds(time);
    if (isCallBackCalled || request != _request) co_return;
    engine::Log::Info("GetRotationBoard: no answer to the rewarded-video request within " +
                      std::to_string(static_cast<int>(time)) + " s; it failed");
    // Cleared first, so RequestCompleteMethod does not stop the very routine it is called from.
    _fallback = 0;
    if (AdsManager* ads = AdsManager::instance) ads->AbandonRewardRequest();
    RequestCompleteMethod(false);
}

engine::Routine GetRotationBoard::HandleAddRotate(float time) {
    co_await engine::WaitForSeconds(time);
    // The grant comes before the two events, so their listeners run after the record has been
    // handled.
    GameManager::OnAddRotation(ROTATIONS_PER_VIDEO);
    GameEvents::OnRotateChange.Raise();
    GameEvents::OnShowAddRotateAnimation.Raise(ROTATIONS_PER_VIDEO);
}

}  // namespace tenfold
