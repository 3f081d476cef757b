#include "game/gameover/ReviveManager.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsRules.h"
#include "game/services/TrackingManager.h"
#include "game/state/GameData.h"
#include "game/state/GameEvents.h"
#include "game/state/GameManager.h"

namespace tenfold {

ReviveManager* ReviveManager::instance = nullptr;

namespace {

const char* Bool(bool value) { return value ? "True" : "False"; }

// Shows or hides a scene object that may be missing; an error while switching it is swallowed,
// as switching a panel must never stop the flow that leads out of it.
void Show(engine::Node* node, bool show) {
    if (node == nullptr) return;
    try {
        node->SetActive(show);
    } catch (const std::exception&) {
    }
}

}  // namespace

void ReviveManager::Awake() {
    if (instance != nullptr && instance != this && instance->node() != nullptr && instance->node()->IsLive()) {
        _isDuplicate = true;
        engine::Destroy(node());
        return;
    }
    instance = this;
}

void ReviveManager::OnDestroy() {
    if (!_isDuplicate && instance == this) instance = nullptr;
}

// --- the offer ---

void ReviveManager::OnShowRevivePopup() {
    if (_state != State::Normal) {
        engine::Log::Warning("ReviveManager: an offer is already running; ignored");
        return;
    }
    _state = State::ScalingIn;
    engine::Node* panel = revivePopup.get();
    if (panel == nullptr) {
        // Nothing to show: the scale-in ends at once.
        StartCountDown();
        return;
    }
    panel->SetLocalScale({0.01f, 0.01f, 0.01f});
    engine::Tweens::Scale(panel, 1, SCALE_SECONDS)
        .SetEase(engine::Ease::InOutBack)
        .SetLink(this)
        .OnStart([this] {
            if (textCountDown) Show(textCountDown->node(), true);
            Show(revivePopup.get(), true);
        })
        .OnComplete([this] {
            // A choice made during the scale-in has already ended the offer.
            if (_state == State::ScalingIn) StartCountDown();
        });
}

void ReviveManager::StartCountDown() {
    const GameData* d = GameManager::CurrentGameData.get();
    std::int32_t seconds = d != nullptr ? d->timeReviveCountDown : TIME_COUNT_DOWN;
    if (seconds < 0) seconds = TIME_COUNT_DOWN;
    _state = State::CountingDown;
    if (progressCountDown) progressCountDown->fillAmount = 1;
    if (textCountDown) textCountDown->text = std::to_string(seconds);
    StopCountDown();
    _countDown = StartCoroutine(DoCountDown(static_cast<float>(seconds)));
}

void ReviveManager::StopCountDown() {
    if (_countDown == 0) return;
    StopCoroutine(_countDown);
    _countDown = 0;
}

void ReviveManager::ShowCountDown(float remaining, float total) {
    if (progressCountDown) progressCountDown->fillAmount = total > 0 ? std::max(0.f, remaining / total) : 0;
    if (textCountDown) {
        textCountDown->text = std::to_string(static_cast<long long>(std::ceil(std::max(0.f, remaining))));
    }
}

// Real time, so it runs on while the game's time scale is 0. Each tick takes off the real time
// its wait actually lasted (at least TICK_SECONDS; more when frames are longer), so the offer
// lasts its length at any frame rate and the label shows each whole second for one second.
engine::Routine ReviveManager::DoCountDown(float time) {
    float remaining = time;
    for (;;) {
        if (remaining < 0) break;
        const double before = engine::Time::realtimeSinceStartup();
        co_await engine::WaitForSecondsRealtime(TICK_SECONDS);
        ShowCountDown(remaining, time);
        if (remaining <= 0) break;
        remaining -= static_cast<float>(engine::Time::realtimeSinceStartup() - before);
    }
    _countDown = 0;
    GoToGameOver();
}

void ReviveManager::OnHideRevivePopup() {
    engine::Tweens::Kill(revivePopup.get());
    if (textCountDown) Show(textCountDown->node(), false);
    Show(revivePopup.get(), false);
    StopCountDown();
}

void ReviveManager::GoToGameOver() {
    OnHideRevivePopup();
    if (_state == State::Normal) return;  // this offer has already ended
    _state = State::Normal;
    GameEvents::OnReviveEnd.Raise();
}

void ReviveManager::NoThanks() {
    if (_state != State::ScalingIn && _state != State::CountingDown) return;
    GoToGameOver();
}

// --- the video ---

void ReviveManager::OnShowRewardedVideoAds() {
    if (_state != State::ScalingIn && _state != State::CountingDown) return;
    TrackingManager::LogClickRevive();
    OnHideRevivePopup();
    _state = State::Requesting;
    OnShowRequestLoading(true);
    isCallBackCalled = false;
    if (AdsManager::instance != nullptr) {
        engine::Ref<ReviveManager> self = this;
        AdsManager::instance->RequestRewardVideo([self](bool completed) {
            if (self) self->RequestCompleteMethod(completed);
        });
    }
    // The answer may have come inside the call (a refusal by the rules): no fallback then.
    if (_state == State::Requesting) _fallback = StartCoroutine(TriggerHandleIfAdsNotCallBack(timeout));
}

engine::Routine ReviveManager::TriggerHandleIfAdsNotCallBack(float time) {
    co_await engine::WaitForSeconds(time);
    _fallback = 0;
    if (isCallBackCalled) co_return;
    // The ad layer is told first, so its own late answer is dropped there too.
    if (AdsManager::instance != nullptr) AdsManager::instance->AbandonRewardRequest();
    RequestCompleteMethod(false);
}

void ReviveManager::RequestCompleteMethod(bool completed) {
    if (_state != State::Requesting) {
        // The first answer was final (the fallback's, or the ad layer's own).
        engine::Log::Info(std::string("RequestCompleteMethod: late answer ") + Bool(completed) + " dropped");
        return;
    }
    isCallBackCalled = true;
    if (_fallback != 0) {
        StopCoroutine(_fallback);
        _fallback = 0;
    }
    OnShowRequestLoading(false);
    if (!completed) {
        _state = State::RequestFailed;
        OnShowRequestFailed(true);
        return;
    }
    _state = State::ShowingVideo;
    // The facade shows nothing and never answers when its switches refuse the video; they may
    // have been turned since the request passed, and the offer must still end.
    if (AdsManager::instance == nullptr || !AdsRules::CanShowRewardVideoAds()) {
        WatchRewardedVideoComplete(false);
        return;
    }
    engine::Ref<ReviveManager> self = this;
    AdsManager::instance->ShowRewardedVideo([self](bool watched) {
        if (self) self->WatchRewardedVideoComplete(watched);
    });
}

void ReviveManager::WatchRewardedVideoComplete(bool completed) {
    if (_state != State::ShowingVideo) {
        engine::Log::Info(std::string("WatchRewardedVideoComplete: late answer ") + Bool(completed) + " dropped");
        return;
    }
    engine::Log::Info(std::string("WatchRewardedVideoComplete: ") + Bool(completed));
    GameEvents::OnPopupShow.Raise(false);
    if (!completed) {
        GoToGameOver();
        return;
    }
    _state = State::Clearing;
    StartCoroutine(RandomEatBlock(EAT_BLOCK_DELAY));
}

engine::Routine ReviveManager::RandomEatBlock(float time) {
    co_await engine::WaitForSeconds(time);
    engine::Log::Info("Watch Ads success => Eat block");
    // The offer is over before the board hears of it: the board's test may end the game again
    // at once, and that game over must find no offer running.
    _state = State::Normal;
    GameEvents::OnRandomEatBlockWhenReviveCompleted.Raise();
}

// --- loading and failure ---

void ReviveManager::OnShowRequestLoading(bool show) {
    Show(requestAdsFrame.get(), show);
    Show(requestAdsLoading.get(), show);
}

void ReviveManager::OnShowRequestFailed(bool show) {
    Show(requestAdsFrame.get(), show);
    Show(requestFailedPopup.get(), show);
}

void ReviveManager::OnRequestAdsFailOkClick() {
    if (_state != State::RequestFailed) return;
    OnShowRequestFailed(false);
    GoToGameOver();
}

}  // namespace tenfold
