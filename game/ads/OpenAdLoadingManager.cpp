/*
 * Covers the return to the app with an overlay while an app-open ad is tried. A foreground report
 * passes through TriggerShowLoadingOpenAd to Show, which opens a new cycle and starts the
 * countdown coroutine. That coroutine either hands over to an ad, whose close schedules the
 * resume, or schedules it after the last tick. Both paths reach ResumeGameNow by name and end in
 * Close, which restores the time scale. The cycle number and two routine handles keep an older
 * cycle from ending a newer one.
 */
#include "game/ads/OpenAdLoadingManager.h"

#include <string>
#include <utility>

#include "adnet/AdNetwork.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsRules.h"

namespace tenfold {

OpenAdLoadingManager* OpenAdLoadingManager::instance = nullptr;

void OpenAdLoadingManager::Awake() {
    engine::Node* holder = node()->parent() != nullptr ? node()->parent() : node();
    if (instance != nullptr && instance != this) {
        _isDuplicate = true;
        engine::Destroy(holder);
        return;
    }
    instance = this;
    engine::Engine::Current().scenes().DontDestroyOnLoad(holder);
    // Delayed calls find their operation by these strings. If "ResumeGameNow" did not match the
    // name passed to InvokeRealTime, only an error would be logged and the time scale would stay
    // 0.
    RegisterMethod("ResumeGameNow", [this] { ResumeGameNow(); });
    RegisterMethod("Close", [this] { Close(); });
    RegisterMethod("Show", [this] { Show(); });
    timeAddAppStateEvent = engine::WallClock::Now();
    const std::shared_ptr<adnet::AdNetwork> network = adnet::AdNetwork::CurrentShared();
    // Held weakly, so this component does not keep a replaced network alive.
    _network = network;
    engine::Ref<OpenAdLoadingManager> self(this);
    _subscription = network->SubscribeAppState([self](adnet::AppState state) {
        if (OpenAdLoadingManager* manager = self.get()) manager->OnAppStateChanged(state);
    });
}

void OpenAdLoadingManager::OnDestroy() {
    // A duplicate left Awake before subscribing, so it has nothing to undo.
    if (instance != this) return;
    instance = nullptr;
    // A network replaced and freed meanwhile (app shutdown, a test) took its listeners with it.
    if (const std::shared_ptr<adnet::AdNetwork> network = _network.lock()) network->UnsubscribeAppState(_subscription);
}

void OpenAdLoadingManager::OnAppStateChanged(adnet::AppState state) {
    engine::Log::Info("App State changed to : " + std::string(adnet::AppStateName(state)));
    if (state == adnet::AppState::Foreground) TriggerShowLoadingOpenAd();
}

void OpenAdLoadingManager::TriggerShowLoadingOpenAd() {
    engine::Log::Info("TriggerShowLoadingOpenAd");
    if (engine::Engine::Current().scenes().activeSceneName() == LOADING_SCENE) return;
    // Strictly greater: a report exactly 1000 ms after subscribing is still ignored, one at 1001
    // ms opens the overlay.
    if (engine::WallClock::Now() - timeAddAppStateEvent > IGNORE_REPORTS_MS) Show();
}

void OpenAdLoadingManager::Show() {
    // Several reports in one frame are one return to the app: one restart, one request.
    const long long frame = engine::Time::frameCount();
    // Both tests matter: a report in a later frame restarts the countdown, and a call in the same
    // frame with no countdown running still starts one.
    if (frame == _lastShowFrame && IsCounting()) return;
    _lastShowFrame = frame;
    ++_cycle;
    SetProgress(0);
    if (openAdLoadingPopup) openAdLoadingPopup->SetActive(true);
    TriggerRequestOpenAd();
    StartResumeCountdown();
    // The countdown and the delayed resume run on real time, so they keep going while game time is
    // frozen.
    engine::Time::SetTimeScale(0);
}

void OpenAdLoadingManager::Close() {
    SetProgress(0);
    if (openAdLoadingPopup) openAdLoadingPopup->SetActive(false);
    engine::Time::SetTimeScale(1);
}

void OpenAdLoadingManager::TriggerRequestOpenAd() {
    if (AdsManager::instance != nullptr) AdsManager::instance->RequestOpenAd();
}

void OpenAdLoadingManager::StartResumeCountdown() {
    // Without this, the previous countdown would go on beside the new one and both would write the
    // progress.
    RemoveResumeCountdown();
    resumeGameRoutine = StartCoroutine(DoResumeCountdown(TIMEOUT));
}

void OpenAdLoadingManager::RemoveResumeCountdown() {
    if (resumeGameRoutine != 0) StopCoroutine(resumeGameRoutine);
    resumeGameRoutine = 0;
    // A resume still due from the cycle before would cut the new countdown short.
    if (_pendingInvoke != 0) StopCoroutine(_pendingInvoke);
    _pendingInvoke = 0;
}

// The handle is not cleared when the coroutine ends by itself, so a nonzero value alone does not
// prove that it is running.
bool OpenAdLoadingManager::IsCounting() const { return resumeGameRoutine != 0 && IsRoutineRunning(resumeGameRoutine); }

engine::Routine OpenAdLoadingManager::DoResumeCountdown(int time) {
    for (int i = 0; i < time; ++i) {
        co_await engine::WaitForSecondsRealtime(1);
        SetProgress(i * 10 + 10);
        // An available ad that the rule refuses counts as none: the countdown goes on.
        if (adnet::AdNetwork::Current().IsAppOpenAdAvailable() && AdsRules::CanShowOpenAds() &&
            AdsManager::instance != nullptr) {
            // Copied now for comparison at close time: if the ad was shown in cycle 3 and another
            // Show has made it 4, its close is ignored.
            const std::uint64_t cycle = _cycle;
            engine::Ref<OpenAdLoadingManager> self(this);
            AdsManager::instance->ShowOpenAd(false, [self, cycle] {
                OpenAdLoadingManager* manager = self.get();
                if (manager != nullptr && manager->_cycle == cycle) manager->OnShowOpenAdComplete();
            });
            // Ends the countdown, so it cannot resume the game behind the ad; the close callback
            // takes over.
            co_return;
        }
        // Tested against TIMEOUT, not `time`: an argument smaller than TIMEOUT would end the loop
        // without scheduling a resume.
        if (i == TIMEOUT - 1) {
            InvokeRealTime("ResumeGameNow", RESUME_DELAY);
            co_return;
        }
    }
}

void OpenAdLoadingManager::OnShowOpenAdComplete() { InvokeRealTime("ResumeGameNow", RESUME_DELAY); }

void OpenAdLoadingManager::ResumeGameNow() {
    engine::Log::Info("OpenAdLoadingManager => ResumeGameNow");
    Close();
}

void OpenAdLoadingManager::InvokeRealTime(const std::string& functionName, float delay) {
    // The handle is kept so that the next Show can cancel this resume.
    _pendingInvoke = StartCoroutine(InvokeRealTimeHelper(functionName, delay));
}

// The name is taken by value because the coroutine outlives the caller's string; a reference would
// dangle after the first wait.
engine::Routine OpenAdLoadingManager::InvokeRealTimeHelper(std::string functionName, float delay) {
    double elapsed = 0;
    while (true) {
        // The epsilon accepts a sum that rounding leaves just short. With a delay of 0.5 and
        // frames of 0.1 s, the call comes on the sixth pass; a delay of 0 calls on the first.
        if (elapsed + engine::TIME_EPSILON >= delay) {
            if (!CallMethod(functionName)) engine::Log::Error("InvokeRealTime --> no operation named " + functionName);
            co_return;
        }
        // Scaled time would not advance here while the overlay holds the time scale at 0.
        elapsed += engine::Time::unscaledDeltaTime();
        co_await engine::NextFrame();
    }
}

void OpenAdLoadingManager::SetProgress(int percent) {
    if (processText) processText->text = std::to_string(percent) + "%";
    if (processSlider) processSlider->SetValue(static_cast<float>(percent) / 100.f);
}

}  // namespace tenfold
