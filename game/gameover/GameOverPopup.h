#pragma once
// The end of a game, from the board's GameOver to the player's choice of replay or home:
//
//   GameOver         log it, ask for an interstitial when none is loaded, start the internet
//                    probe, OnPopupShow(true), fade the no-moves banner in (0.5 s; "GameOver")
//   ShowRevive       2 s later: offer the revive through ReviveManager when the probe answered
//                    true, the scene has run minTimeShowRevive s (0 counts as 30) and no offer was
//                    made in this load of the scene; otherwise end the game at once
//   OnReviveEnd      the game really ended: keep the scores, reset the game in the record (saved)
//   ShowNewBest      when a best was beaten in this load: 0.1 s, OnNewBest, 2 s
//   ShowGameOverPopup 0.1 s, "Handsclap", the panel scales in (1.2 s) while both labels count up
//                    (3 s) and "Score" ticks; then the rating prompt's event when it is due
//   OnReplayGame / OnBackHome  the panel's buttons: the interstitial (if one shows) and its
//                              close, then 0.5 s, then the scene changes
// Waits are game time.
//
// One end of a game runs at a time (State): a GameOver is taken only while play goes on
// (Normal), so a second report of the same dead board, or one during the banner, the offer or
// the panel, changes nothing; the end itself (OnReviveEnd) runs once, and only one of the
// panel's buttons is taken, once. After a revive has cleared lines play goes on (Normal again)
// and the next GameOver runs the sequence anew, this time without an offer.
//
// The internet probe (CheckInternetConnection) runs off the frame loop; its routine is this
// component's, so an answer that comes after the scene was left is dropped with it.
//
// The component sits on a node that stays active; gameOverPopup, noMoves and touchBlocker start
// inactive, the banner at opacity 0.
//
// Subscribes, while enabled: GameOver, OnNewBest, OnReviveEnd, OnRandomEatBlockWhenReviveCompleted.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Node;
class Routine;
class Text;
}  // namespace engine

namespace tenfold {

class GameOverPopup : public engine::Component {
public:
    enum class State { Normal, NoMoves, Revive, Ending, Panel, Leaving };

    static constexpr const char* POPUP_NAME = "GameOverPopup";
    static constexpr const char* PROBE_URL_SETTING = "net.probeUrl";
    static constexpr float BANNER_FADE_SECONDS = 0.5f;
    static constexpr float REVIVE_DECISION_DELAY = 2.0f;
    static constexpr std::int32_t MIN_TIME_SHOW_REVIVE_FALLBACK = 30;  // s
    static constexpr float NEW_BEST_DELAY = 0.1f;
    static constexpr float NEW_BEST_SECONDS = 2.0f;
    static constexpr float PANEL_DELAY = 0.1f;
    static constexpr float PANEL_SCALE_SECONDS = 1.2f;
    static constexpr std::int32_t COUNT_FPS = 30;
    static constexpr float COUNT_SECONDS = 3.0f;
    static constexpr float SCORE_TICK_FIRST = 0.5f;
    static constexpr float SCORE_TICK_EVERY = 0.287f;
    static constexpr float LEAVE_DELAY = 0.5f;

    // Set by the scene.
    engine::Ref<engine::Node> gameOverPopup;  // dim background and panel
    engine::Ref<engine::Node> noMoves;        // the no-moves banner
    engine::Ref<engine::Text> highScoreText;  // its text must read as a number from the start
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::Node> newBestBadge;  // optional: shown on the panel after a new best
    // Optional: a full-screen catcher of touches, shown from GameOver until play goes on after
    // a revive. The banner and the celebration leave the game visible, and without it a control
    // outside the board (the rotate button, say) would still open its popup over the offer.
    engine::Ref<engine::Node> touchBlocker;

    engine::Ref<engine::Node> _popup;  // the child of gameOverPopup named POPUP_NAME
    std::int64_t _currentScore = 0;
    std::int64_t _highScore = 0;
    bool _isAchievedNewBestInCurrentSession = false;
    bool networkAvailable = false;

    State state() const { return _state; }

    // --- hub handlers ---
    void GameOver();
    void OnNewBest() { _isAchievedNewBestInCurrentSession = true; }
    void OnReviveEnd();
    void OnRandomEatBlockWhenReviveCompleted();

    // --- bound in the scene ---
    void OnReplayGame();
    void OnBackHome();

    void TriggerShowRatingPopup();
    void PlaySoundScoreAnimation();
    static engine::Node* GetChildWithName(const engine::Node* obj, const std::string& name);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine ShowRevive();
    engine::Routine ShowNewBest();
    engine::Routine ShowGameOverPopup();
    engine::Routine ReplayGame();
    engine::Routine GoBackHome();
    engine::Routine CountText(engine::Ref<engine::Text> label, std::int64_t previousValue, std::int64_t newValue,
                              std::int32_t CountFPS, float Duration);
    // Calls callback(online) once the probe answers, unless the component is gone by then.
    engine::Routine CheckInternetConnection(std::function<void(bool)> callback);
    // The panel's buttons: replay or home, taken once, only while the panel is on screen.
    bool TakeLeave(const char* which);

    State _state = State::Normal;
    bool _interstitialClosed = true;  // the ad shown on leaving has closed (or none showed)
    engine::RoutineHandle _probeRoutine = 0;
};

}  // namespace tenfold
