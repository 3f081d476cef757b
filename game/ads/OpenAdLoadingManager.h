#pragma once
// The resume overlay: whenever the app comes back to the foreground it covers the screen,
// freezes game time (time scale 0), asks for an app-open ad and counts five one-second ticks of
// real time (10% .. 50%). An app-open ad that is available at a tick and allowed by the rule is
// shown, and the game resumes 0.5 s of real time after the ad closes; otherwise it resumes 0.5 s
// after the fifth tick. Close always sets the time scale back to 1.
//
// Long-lived: the first copy becomes `instance`, moves its parent object (or its own node when
// it has none) to the persistent scene and subscribes to the ad network's app-state reports; a
// later copy destroys that parent object. Reports in the first 1000 ms after subscribing, and
// reports while the scene named "Loading" is active, are ignored.
//
// States: idle (overlay hidden) -> foreground -> counting (overlay shown, time scale 0) ->
// [ad shown -> ad closed] -> 0.5 s real time -> idle (time scale 1). A foreground report while
// counting restarts the countdown from 0 (once per frame however many reports arrive in it) and
// cancels a resume still pending from the cycle before; the close of an ad shown by an earlier
// cycle no longer resumes the game. Background reports only log.
//
// Expects the app-open ad network installed for the whole life of this component (app/ installs
// it before the first scene; tests before the engine).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace adnet {
class AdNetwork;
enum class AppState;
}  // namespace adnet

namespace engine {
class Node;
class Text;
class Slider;
}  // namespace engine

namespace tenfold {

class OpenAdLoadingManager : public engine::Component {
public:
    static OpenAdLoadingManager* instance;

    engine::Ref<engine::Node> openAdLoadingPopup;
    engine::Ref<engine::Text> processText;
    engine::Ref<engine::Slider> processSlider;
    static constexpr int TIMEOUT = 5;  // one-second ticks of real time
    engine::RoutineHandle resumeGameRoutine = 0;
    std::int64_t timeAddAppStateEvent = 0;  // Unix ms

    static constexpr const char* LOADING_SCENE = "Loading";
    static constexpr std::int64_t IGNORE_REPORTS_MS = 1000;  // after subscribing
    static constexpr float RESUME_DELAY = 0.5f;              // s of real time

    void Awake() override;
    void OnDestroy() override;

    void OnAppStateChanged(adnet::AppState state);
    void TriggerShowLoadingOpenAd();
    void Show();
    void Close();
    void TriggerRequestOpenAd();
    void StartResumeCountdown();
    void RemoveResumeCountdown();
    engine::Routine DoResumeCountdown(int time);
    void OnShowOpenAdComplete();
    void ResumeGameNow();
    void InvokeRealTime(const std::string& functionName, float delay);
    engine::Routine InvokeRealTimeHelper(std::string functionName, float delay);

    bool IsCounting() const;

private:
    void SetProgress(int percent);

    bool _isDuplicate = false;
    std::weak_ptr<adnet::AdNetwork> _network;  // the one subscribed to, while it lives
    int _subscription = 0;
    long long _lastShowFrame = -1;
    engine::RoutineHandle _pendingInvoke = 0;  // a running InvokeRealTime, or 0
    std::uint64_t _cycle = 0;                  // counts Show calls; an ad's close belongs to one
};

}  // namespace tenfold
