#include "app/AutoplayBot.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "engine/tween/Tweens.h"
#include "game/board/FrameStorageShape.h"
#include "game/board/Grid.h"
#include "game/board/GridSquare.h"
#include "game/board/Shape.h"
#include "game/board/ShapeData.h"
#include "game/board/ShapeStorage.h"
#include "game/state/GameData.h"
#include "game/state/GameEvents.h"
#include "game/state/GameManager.h"

namespace app {
namespace {

constexpr float kStepUnits = 150;      // the longest pointer move in one frame (canvas units)
constexpr float kCloseEnough = 2;      // units between the steered square and its target
constexpr int kRestFrames = 2;         // frames the finger rests before lifting
constexpr int kMaxDragFrames = 240;
constexpr int kResultFrames = 90;      // frames to wait for the board to take a drop
constexpr int kStuckFrames = 600;      // frames to wait for the game to end when nothing fits
constexpr std::int64_t kComboMs = 5000;

// Error lines that the game's own rules write and that do not mean a fault of the build.
constexpr const char* kKnownErrors[] = {"Read file: Error: ", "Save file: Error: ", "GAME OVER!!",
                                        "Could not resolve all Firebase dependencies"};

bool KnownError(const std::string& line) {
    return std::any_of(std::begin(kKnownErrors), std::end(kKnownErrors),
                       [&line](const char* known) { return line.find(known) != std::string::npos; });
}

bool HasActiveSquare(const tenfold::Shape& shape) {
    return shape.node()->activeInHierarchy() && shape.CurrentShapeData && shape.IsAnyOfShapeSquareActive();
}

}  // namespace

AutoplayBot::AutoplayBot(int games) : _gamesWanted(games), _log(std::make_unique<engine::LogCapture>()) {}

AutoplayBot::~AutoplayBot() = default;

namespace {
double WallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

void AutoplayBot::Awake() { _startSeconds = WallSeconds(); }

void AutoplayBot::OnEnable() {
    tenfold::GameEvents::GameOver.Subscribe(this, &AutoplayBot::GameOver);
    tenfold::GameEvents::PlaySound.Subscribe(this, &AutoplayBot::PlaySound);
}

void AutoplayBot::OnDisable() {
    tenfold::GameEvents::GameOver.Unsubscribe(this, &AutoplayBot::GameOver);
    tenfold::GameEvents::PlaySound.Unsubscribe(this, &AutoplayBot::PlaySound);
}

void AutoplayBot::GameOver() { _gameOver = true; }

void AutoplayBot::PlaySound(const std::string& name, float, bool) {
    if (name == "MoveBack") _moveBack = true;
}

bool AutoplayBot::FindScene() {
    engine::Scene* scene = engine::Engine::Current().scenes().activeScene();
    if (scene == nullptr || !tenfold::GameManager::CurrentGameData) return false;
    for (const auto& root : scene->roots()) {
        if (!_grid) _grid = root->GetComponentInChildren<tenfold::Grid>();
        if (!_storage) _storage = root->GetComponentInChildren<tenfold::ShapeStorage>();
    }
    return _grid && _storage && _grid->GridStatus() && _grid->GridSquares().size() == 100;
}

bool AutoplayBot::TrayAtRest() const {
    // Squares still playing their clear take no drop: wait until the board has settled too.
    for (const auto& square : _grid->GridSquares()) {
        if (square && square->IsDeactivating) return false;
    }
    for (const auto& ref : _storage->shapeList) {
        tenfold::Shape* shape = ref.get();
        if (shape == nullptr || !HasActiveSquare(*shape)) continue;
        if (engine::Tweens::IsTweening(shape->node())) return false;
    }
    return true;
}

std::vector<PieceCells> AutoplayBot::TrayPieces() const {
    std::vector<PieceCells> pieces;
    for (std::size_t slot = 0; slot < _storage->shapeList.size(); ++slot) {
        tenfold::Shape* shape = _storage->shapeList[slot].get();
        if (shape == nullptr || !HasActiveSquare(*shape)) continue;
        PieceCells piece;
        piece.slot = static_cast<int>(slot);
        const tenfold::ShapeData& data = *shape->CurrentShapeData;
        for (int r = 0; r < data.rows; ++r) {
            for (int c = 0; c < data.columns; ++c) {
                if (data.Cell(r, c)) piece.cells.emplace_back(r, c);
            }
        }
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

// The square drawn for a template cell: squares lie on a lattice in the template's shape, so the
// first cell in reading order is the highest square, leftmost among the highest.
engine::Node* AutoplayBot::SquareAtCell(tenfold::Shape& shape, int, int) const {
    engine::Node* best = nullptr;
    for (const auto& ref : shape.Squares()) {
        engine::Node* square = ref.get();
        if (square == nullptr || !square->activeInHierarchy()) continue;
        if (best == nullptr) {
            best = square;
            continue;
        }
        engine::Vec3 p = square->position(), b = best->position();
        if (p.y > b.y + 1 || (std::fabs(p.y - b.y) <= 1 && p.x < b.x)) best = square;
    }
    return best;
}

void AutoplayBot::Pointer(int type, engine::Vec2 canvas) {
    engine::InputEvent e;
    e.type = static_cast<engine::InputEventType>(type);
    e.screen = engine::Engine::Current().viewport().CanvasToScreen(canvas);
    engine::Engine::Current().InjectEvent(e);
}

void AutoplayBot::StartDrag(tenfold::Shape* shape, engine::Node* steer, engine::Vec2 target, bool toHoldSlot) {
    _dragged = shape;
    _steer = steer;
    _target = target;
    _toHoldSlot = toHoldSlot;
    _pointer = shape->node()->position().xy();
    _waitFrames = 0;
    Pointer(static_cast<int>(engine::InputEventType::PointerDown), _pointer);
    _phase = Phase::Dragging;
}

void AutoplayBot::PlanNextMove() {
    std::vector<PieceCells> pieces = TrayPieces();
    const std::vector<bool>& board = *_grid->GridStatus();
    if (auto best = AutoplayPlanner::Best(board, pieces)) {
        tenfold::Shape* shape = _storage->shapeList[static_cast<std::size_t>(best->slot)].get();
        const PieceCells& piece = *std::find_if(pieces.begin(), pieces.end(),
                                                [&best](const PieceCells& p) { return p.slot == best->slot; });
        auto [r0, c0] = piece.cells.front();
        tenfold::GridSquare* square = _grid->GetGridSquare((best->row + r0) * 10 + best->column + c0);
        engine::Node* steer = SquareAtCell(*shape, r0, c0);
        if (square == nullptr || steer == nullptr) return;
        _planned = *best;
        _stuckFrames = 0;
        StartDrag(shape, steer, square->node()->position().xy(), false);
        return;
    }
    // Nothing fits: park a tray piece when the hold slot is free, else wait for the game to end.
    tenfold::Shape* held = _storage->shapeList[tenfold::ShapeStorage::HOLD_SLOT].get();
    bool holdFree = held != nullptr && !HasActiveSquare(*held);
    if (holdFree && _storage->frameStorageShape && !pieces.empty() && pieces.front().slot < 3) {
        tenfold::Shape* shape = _storage->shapeList[static_cast<std::size_t>(pieces.front().slot)].get();
        _planned = Placement{};
        _planned.slot = pieces.front().slot;
        StartDrag(shape, shape->node(), _storage->frameStorageShape->node()->position().xy(), true);
        return;
    }
    if (++_stuckFrames > kStuckFrames) {
        std::printf("autoplay: no piece fits and the game did not end within %d frames\n", kStuckFrames);
        ++_result.unexpectedErrors;
        _stuckFrames = 0;
        _gameOver = true;
    }
}

void AutoplayBot::StepDrag() {
    engine::Node* steer = _steer.get();
    if (steer == nullptr || !_dragged) {
        Pointer(static_cast<int>(engine::InputEventType::PointerUp), _pointer);
        _phase = Phase::Settle;
        return;
    }
    engine::Vec2 error = _target - steer->position().xy();
    ++_waitFrames;
    if ((error.Length() <= kCloseEnough && _waitFrames > 3) || _waitFrames > kMaxDragFrames) {
        _phase = Phase::Resting;
        _waitFrames = 0;
        return;
    }
    float length = error.Length();
    engine::Vec2 step = length > kStepUnits ? error * (kStepUnits / length) : error;
    _pointer += step;
    Pointer(static_cast<int>(engine::InputEventType::PointerMove), _pointer);
}

void AutoplayBot::Update() {
    if (_phase == Phase::GameEnded) return;
    if (_gameOver && _phase != Phase::Dragging && _phase != Phase::Resting) {
        FinishGame();
        return;
    }
    switch (_phase) {
        case Phase::FindScene:
            if (FindScene()) {
                _phase = Phase::Settle;
                _waitFrames = 0;
            }
            break;
        case Phase::Settle:
            if (!_grid || !_storage) {
                _phase = Phase::FindScene;
                break;
            }
            if (++_waitFrames > 1 && TrayAtRest()) {
                _waitFrames = 0;
                PlanNextMove();
            }
            break;
        case Phase::Dragging: StepDrag(); break;
        case Phase::Resting:
            if (++_waitFrames >= kRestFrames) {
                _boardBefore = *_grid->GridStatus();
                _moveBack = false;
                Pointer(static_cast<int>(engine::InputEventType::PointerUp), _pointer);
                _phase = Phase::AwaitResult;
                _waitFrames = 0;
            }
            break;
        case Phase::AwaitResult: {
            ++_waitFrames;
            bool landed = _grid && *_grid->GridStatus() != _boardBefore;
            tenfold::Shape* held = _storage ? _storage->shapeList[tenfold::ShapeStorage::HOLD_SLOT].get() : nullptr;
            bool parked = _toHoldSlot && held != nullptr && HasActiveSquare(*held);
            if (landed || parked) {
                if (landed) {
                    ++_stats.drops;
                    if (_planned.linesCleared > 0) {
                        std::int64_t now = engine::WallClock::Now();
                        bool chained = _stats.lastClearMs >= 0 && now - _stats.lastClearMs <= kComboMs;
                        _stats.combo = chained ? _stats.combo + 1 : 1;
                        _stats.bestCombo = std::max(_stats.bestCombo, _stats.combo);
                        _stats.lastClearMs = now;
                        _stats.lines += _planned.linesCleared;
                    }
                }
                _phase = Phase::Settle;
                _waitFrames = 0;
            } else if (_moveBack || _waitFrames > kResultFrames) {
                ++_stats.refused;
                ++_result.refusedDrops;
                engine::Vec2 miss = _steer ? _target - _steer->position().xy() : engine::Vec2{};
                std::printf("autoplay: a drop planned as valid was refused (slot %d at row %d, column %d%s; "
                            "released %.1f units off, %s)\n",
                            _planned.slot, _planned.row, _planned.column, _toHoldSlot ? ", hold slot" : "",
                            static_cast<double>(miss.Length()), _moveBack ? "sent home" : "no answer");
                std::fflush(stdout);
                _phase = Phase::Settle;
                _waitFrames = 0;
            }
            break;
        }
        case Phase::GameEnded: break;
    }
}

void AutoplayBot::CheckLog() {
    auto lines = _log->Lines();
    for (std::size_t i = _logChecked; i < lines.size(); ++i) {
        if (lines[i].first == engine::LogLevel::Error && !KnownError(lines[i].second)) {
            ++_result.unexpectedErrors;
            std::printf("autoplay: unexpected error line: %s\n", lines[i].second.c_str());
        }
    }
    _logChecked = lines.size();
}

void AutoplayBot::FinishGame() {
    _gameOver = false;
    const auto& record = tenfold::GameManager::CurrentGameData;
    _stats.score = record ? record->currentScore : 0;
    std::int64_t best = record ? record->highScore : 0;
    ++_result.games;
    std::printf("game %d: score %lld, best %lld, drops %d, refused %d, lines %d, best combo %d\n", _result.games,
                static_cast<long long>(_stats.score), static_cast<long long>(best), _stats.drops, _stats.refused,
                _stats.lines, _stats.bestCombo);
    std::fflush(stdout);
    _finished.push_back(_stats);
    _stats = GameStats{};
    CheckLog();
    _grid.Reset();
    _storage.Reset();

    if (_result.games < _gamesWanted) {
        tenfold::GameManager::ReplayGame();
        _phase = Phase::FindScene;
        return;
    }
    long long totalScore = 0;
    int drops = 0, lines = 0, bestCombo = 0;
    for (const GameStats& g : _finished) {
        totalScore += g.score;
        drops += g.drops;
        lines += g.lines;
        bestCombo = std::max(bestCombo, g.bestCombo);
    }
    double seconds = WallSeconds() - _startSeconds;
    std::printf("autoplay: %d games, mean score %.1f, best %lld, drops %d, refused %d, lines %d, best combo %d, "
                "unexpected errors %d, %.2f s of wall time (%.2f games per second)\n",
                _result.games, static_cast<double>(totalScore) / _result.games,
                static_cast<long long>(record ? record->highScore : 0), drops, _result.refusedDrops, lines, bestCombo,
                _result.unexpectedErrors, seconds, seconds > 0 ? _result.games / seconds : 0.0);
    std::fflush(stdout);
    _phase = Phase::GameEnded;
    engine::Engine::Current().Quit(_result.failed() ? 1 : 0);
}

}  // namespace app
