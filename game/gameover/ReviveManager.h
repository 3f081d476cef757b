#pragma once
// The revive offer: once per load of the game scene the player may watch a rewarded video to
// clear three adjacent lines and play on. The game-over screen decides whether to offer it and
// calls OnShowRevivePopup through `instance`; this component shows the panel with its countdown,
// requests and shows the video through AdsManager, and ends in one of two ways: the board is
// asked to clear lines (OnRandomEatBlockWhenReviveCompleted, play goes on) or the game is handed
// back to the game-over screen (OnReviveEnd).
//
// States of one offer (State), each left by exactly one path, so one offer ends once:
//   Normal        no offer (before the first and after the last)
//   ScalingIn     the panel scales in (0.75 s, game time); its buttons already take taps
//   CountingDown  the countdown runs on real time, one tick every TICK_SECONDS
//   Requesting    loading shown; the ad layer's answer or the fallback after `timeout` s of game
//                 time, whichever comes first, is final: the other one is logged and dropped
//   RequestFailed the failure message waits for OK
//   ShowingVideo  the video is on screen; its answer is taken once
//   Clearing      watched: 1 s of game time, then the clear is asked for
// A tap on watch or no-thanks, the countdown's end, OK, and an unwatched video lead to
// OnReviveEnd; every path out of the panel stops the countdown and the scale-in first.
//
// A scene-bound singleton: the first live copy is `instance`; a later copy made while it lives
// destroys its own node.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class Node;
class Routine;
class Text;
}  // namespace engine

namespace tenfold {

class ReviveManager : public engine::Component {
public:
    enum class State { Normal, ScalingIn, CountingDown, Requesting, RequestFailed, ShowingVideo, Clearing };

    static constexpr std::int32_t TIME_COUNT_DOWN = 5;  // s, when the record's value is negative
    static constexpr float SCALE_SECONDS = 0.75f;
    static constexpr float TICK_SECONDS = 0.02f;    // real time
    static constexpr float EAT_BLOCK_DELAY = 1.0f;  // s of game time after a watched video

    static ReviveManager* instance;

    // Set by the scene; any of them may be missing (skipped when shown or hidden).
    engine::Ref<engine::Node> revivePopup;
    engine::Ref<engine::Text> textCountDown;
    engine::Ref<engine::Image> progressCountDown;  // fill: share of the countdown left, 1 to 0
    engine::Ref<engine::Node> requestAdsFrame;
    engine::Ref<engine::Node> requestAdsLoading;
    engine::Ref<engine::Node> requestFailedPopup;

    bool isCallBackCalled = false;
    float timeout = 10;  // s of game time the video request may take

    State state() const { return _state; }
    // An offer is running: from OnShowRevivePopup until OnReviveEnd is raised or the clear asked.
    bool IsOfferRunning() const { return _state != State::Normal; }

    // --- bound in the scene (through ReviveClick) ---
    void OnShowRewardedVideoAds();
    void NoThanks();
    void OnRequestAdsFailOkClick();

    // --- called by the game-over screen ---
    void OnShowRevivePopup();

    // --- steps ---
    void OnHideRevivePopup();
    void StartCountDown();
    void StopCountDown();
    void GoToGameOver();
    void OnShowRequestLoading(bool show);
    void OnShowRequestFailed(bool show);
    void RequestCompleteMethod(bool completed);
    void WatchRewardedVideoComplete(bool completed);

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine DoCountDown(float time);
    engine::Routine TriggerHandleIfAdsNotCallBack(float time);
    engine::Routine RandomEatBlock(float time);
    // Shows the remaining time: fill = remaining / total, text = remaining rounded up.
    void ShowCountDown(float remaining, float total);

    State _state = State::Normal;
    engine::RoutineHandle _countDown = 0;
    engine::RoutineHandle _fallback = 0;
    bool _isDuplicate = false;
};

}  // namespace tenfold
