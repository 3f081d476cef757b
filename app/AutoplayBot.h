#pragma once
// The autoplay bot: plays whole games through pointer input only, as a finger would. It presses
// on a tray piece, drags it in small steps (one move a frame, steering by where the piece's
// squares actually are), rests a frame over the chosen board squares and releases. It parks a
// piece in the hold slot when that is the only move, turns a piece in rotate mode (tapping the
// rotate button, then the piece) when a turn gives a better placement and a charge is left, and
// opens the key case when it holds 20 keys. At the home screen it taps the play button.
//
// It ends each game through the end-of-game screens, as a player does: when the revive is
// offered it taps watch (or no thanks, by SetEndOfGame), OK on the failure message, and on the
// final panel the replay button (or every K-th game the home button). While the no-moves banner
// shows it gives the internet probe up to PROBE_WAIT_SECONDS of real time, the time a phone's
// 2.5 s banner would give it; headless frames run far faster than real time.
//
// In tutorial mode it plays the first-play tutorial from a fresh record instead, keeping to the
// squares each step allows, and succeeds when the tutorial is done and a normal game has begun.
//
// Ads meet it as they meet a player: while an interstitial or app-open card is up it waits for
// the card's close button and taps it; while a rewarded video plays it watches to the end. Out of
// rotation charges, when a turn would clear more lines than any unturned placement and the
// rotation offer is there, it taps the disabled rotate button, then the offer's watch button (at
// most once a game); a failed request is dismissed and the game goes on unturned.
//
// It lives in the persistent scene, so it survives the reload of each new game, and reports one
// line per game and a summary (with the ads shown and the videos watched). A drop it planned as valid that the board
// refuses, or an error line in the log, makes the run fail (exit code 1).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AutoplayPlanner.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class LogCapture;
class Node;
}  // namespace engine

namespace tenfold {
class CaseButton;
class GameOverPopup;
class Grid;
class RotateHandler;
class Shape;
class ShapeStorage;
}  // namespace tenfold

namespace app {

struct AutoplayResult {
    int games = 0;
    int refusedDrops = 0;
    int unexpectedErrors = 0;
    bool failed() const { return refusedDrops > 0 || unexpectedErrors > 0; }
};

class AutoplayBot : public engine::Component {
public:
    AutoplayBot(int games, bool tutorial);
    ~AutoplayBot() override;

    static constexpr double PROBE_WAIT_SECONDS = 2.5;  // real time, per game over

    const AutoplayResult& result() const { return _result; }
    // watchRevive: watch the revive video when offered (else decline); homeEvery: every K-th game
    // goes home instead of replaying (0 = never).
    void SetEndOfGame(bool watchRevive, int homeEvery);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void GameOver();
    void PlaySound(const std::string& name, float volume, bool isLoop);

private:
    enum class Phase { FindScene, Settle, Tapping, Turning, Dragging, AwaitResult, Offer, GameEnded };
    struct GameStats {
        std::int64_t score = 0;
        int drops = 0;
        int refused = 0;
        int lines = 0;
        int combo = 0;
        int bestCombo = 0;
        std::int64_t lastClearMs = -1;
        bool revived = false;
    };

    bool FindScene();
    // At the home screen: taps the play button and waits for the game scene. False elsewhere.
    bool StepHome();
    std::vector<bool> BlockedSquares() const;
    std::vector<bool> ClearingSquares() const;
    bool CanTurn() const;
    // The best placement of a turned tray piece, and the cells it must show.
    std::optional<Placement> BestTurned(const std::vector<bool>& board, const std::vector<PieceCells>& pieces,
                                        const std::vector<bool>& clearing, PieceCells& cells) const;
    // The rotation offer: whether to ask it for charges now, and one step of using it.
    bool ShouldWatchForCharges(const std::optional<Placement>& best, const std::optional<Placement>& turned) const;
    void StartWatchForCharges();
    void StepOffer();
    // Taps the key case when it can open (20 keys or more); true when it did.
    bool TapCaseIfItOpens();
    bool RotateModeOn() const;
    void Tap(engine::Vec2 canvas, Phase after, int waitFrames);
    void StepTap();
    void StepTurn();
    void StartPlannedDrag();
    void CheckTutorial();
    bool TrayAtRest() const;
    void StepSettle();
    // atRest: no tray piece tweens and no square is clearing; else only pressable pieces are
    // planned and nothing fitting means waiting.
    void PlanNextMove(bool atRest);
    void StartDrag(tenfold::Shape* shape, engine::Node* steer, engine::Vec2 target, bool toHoldSlot);
    void StepDrag();
    engine::Vec2 SteerWhenHeld() const;
    void Release();
    void Pointer(int type, engine::Vec2 canvas);
    void FinishGame();
    // --- the end of a game, through its screens ---
    void StepEndOfGame();
    void StepReviveOffer();
    void StepFinalPanel();
    void WaitForProbe();
    // Presses the named node of the active scene when it is on screen; released next frame.
    bool TapNamed(const char* name);
    void ReportGame();
    // True while a full-screen ad is up: the bot closes it when it may, and makes no move meanwhile.
    bool StepAd();
    std::string AdSummary() const;
    void CheckLog();
    std::vector<PieceCells> TrayPieces(bool pressableOnly = false) const;
    // The square drawn for the piece's first cell in reading order.
    engine::Node* FirstCellSquare(tenfold::Shape& shape) const;

    int _gamesWanted;
    bool _tutorial;
    AutoplayResult _result;
    Phase _phase = Phase::FindScene;
    engine::Ref<tenfold::Grid> _grid;
    engine::Ref<tenfold::ShapeStorage> _storage;
    engine::Ref<tenfold::RotateHandler> _rotate;
    engine::Ref<tenfold::CaseButton> _case;
    std::int64_t _keysAtCaseTap = -1;  // the balance before the last case tap of this game; -1 none
    bool _caseRefused = false;         // a tap left the balance as it was: no more taps this game
    engine::Ref<tenfold::Shape> _dragged;
    engine::Ref<engine::Node> _steer;  // the piece square (or piece) steered onto the target
    engine::Vec2 _target{};
    engine::Vec2 _pointer{};
    engine::Vec2 _pressedAt{};
    int _framesSinceMove = 0;
    bool _dragBegun = false;           // the first move has gone past the drag threshold
    std::vector<bool> _seenWhileBusy;  // clearing squares and pressable slots when a plan last failed
    bool _toHoldSlot = false;
    Placement _planned{};
    PieceCells _turnTarget;  // the cells the piece must show before it is dragged
    int _turnTaps = 0;
    bool _noTurnThisDeal = false;  // a turn did not give the expected cells: play unturned
    engine::Vec2 _tapAt{};
    int _tapStage = 0;  // 0 press next, 1 release next, 2 waiting
    int _tapWait = 0;
    Phase _afterTap = Phase::Settle;
    int _tutorialStep = 0;
    int _framesOnStep = 0;
    std::vector<bool> _boardBefore;
    int _waitFrames = 0;
    int _stuckFrames = 0;
    bool _moveBack = false;
    bool _gameOver = false;
    GameStats _stats;
    std::vector<GameStats> _finished;
    // The end of a game.
    bool _watchRevive = true;
    int _homeEvery = 0;
    engine::Ref<tenfold::GameOverPopup> _popup;
    int _endTapStage = 0;  // 0 none, 1 release next, 2 settling
    int _endWait = 0;
    engine::Vec2 _endTapAt{};
    bool _offerTapped = false;  // this offer has had its watch or no-thanks tap
    bool _watched = false;      // ... and it was watch
    bool _leaving = false;      // replay or home tapped: waiting for the scene to go
    int _endFrames = 0;
    double _probeWaitLeft = PROBE_WAIT_SECONDS;
    std::unique_ptr<engine::LogCapture> _log;
    double _startSeconds = 0;     // wall clock, for the games-per-second figure
    bool _adTapPending = false;   // the close button is pressed; the release follows next frame
    bool _videoThisGame = false;  // the rotation offer was used (or failed) in this game
    int _offerStage = 0;          // 0 wait for the watch button, 1 wait for the charges
    int _offerFrames = 0;
    engine::Vec2 _adTapAt{};
};

}  // namespace app
