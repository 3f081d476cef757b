#pragma once
// The autoplay bot: plays whole games through pointer input only, as a finger would. It presses
// on a tray piece, drags it in small steps (one move a frame, steering by where the piece's
// squares actually are), rests a frame over the chosen board squares and releases. It parks a
// piece in the hold slot when that is the only move, and starts the next game through
// GameManager::ReplayGame when one ends.
//
// It lives in the persistent scene, so it survives the reload of each new game, and reports one
// line per game and a summary. A drop it planned as valid that the board refuses, or an error
// line in the log, makes the run fail (exit code 1).
#include <cstdint>
#include <memory>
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
class Grid;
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
    explicit AutoplayBot(int games);
    ~AutoplayBot() override;

    const AutoplayResult& result() const { return _result; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void GameOver();
    void PlaySound(const std::string& name, float volume, bool isLoop);

private:
    enum class Phase { FindScene, Settle, Dragging, Resting, AwaitResult, GameEnded };
    struct GameStats {
        std::int64_t score = 0;
        int drops = 0;
        int refused = 0;
        int lines = 0;
        int combo = 0;
        int bestCombo = 0;
        std::int64_t lastClearMs = -1;
    };

    bool FindScene();
    bool TrayAtRest() const;
    void PlanNextMove();
    void StartDrag(tenfold::Shape* shape, engine::Node* steer, engine::Vec2 target, bool toHoldSlot);
    void StepDrag();
    void Pointer(int type, engine::Vec2 canvas);
    void FinishGame();
    void CheckLog();
    std::vector<PieceCells> TrayPieces() const;
    engine::Node* SquareAtCell(tenfold::Shape& shape, int cellRow, int cellColumn) const;

    int _gamesWanted;
    AutoplayResult _result;
    Phase _phase = Phase::FindScene;
    engine::Ref<tenfold::Grid> _grid;
    engine::Ref<tenfold::ShapeStorage> _storage;
    engine::Ref<tenfold::Shape> _dragged;
    engine::Ref<engine::Node> _steer;  // the piece square (or piece) steered onto the target
    engine::Vec2 _target{};
    engine::Vec2 _pointer{};
    bool _toHoldSlot = false;
    Placement _planned{};
    std::vector<bool> _boardBefore;
    int _waitFrames = 0;
    int _stuckFrames = 0;
    bool _moveBack = false;
    bool _gameOver = false;
    GameStats _stats;
    std::vector<GameStats> _finished;
    std::unique_ptr<engine::LogCapture> _log;
    std::size_t _logChecked = 0;
    double _startSeconds = 0;  // wall clock, for the games-per-second figure
};

}  // namespace app
