#include "app/AutoplayBot.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "adnet/AdCardView.h"
#include "adnet/SimulatedAdNetwork.h"
#include "app/NodeLookup.h"
#include "cloud/InternetProbe.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Viewport.h"
#include "engine/WallClock.h"
#include "engine/tween/Tweens.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsRules.h"
#include "game/board/FrameStorageShape.h"
#include "game/board/Grid.h"
#include "game/board/GridSquare.h"
#include "game/board/Shape.h"
#include "game/board/ShapeData.h"
#include "game/board/ShapeStorage.h"
#include "game/gameover/GameOverPopup.h"
#include "game/gameover/ReviveManager.h"
#include "game/progression/CaseButton.h"
#include "game/rotation/RotateHandler.h"
#include "game/state/GameData.h"
#include "game/state/GameEvents.h"
#include "game/state/GameManager.h"

namespace app {
namespace {

constexpr float CLOSE_ENOUGH = 2;            // units between the steered square and its target
constexpr float DRAG_THRESHOLD_PIXELS = 10;  // a press becomes a drag past this many screen pixels
// Frames between the last move and the release: the drag check runs 0.05 s (3 frames) after a
// move, and the release must come after it.
constexpr int REST_FRAMES = 4;
constexpr int MAX_DRAG_FRAMES = 240;
constexpr int RESULT_FRAMES = 90;  // frames to wait for the board to take a drop
constexpr int STUCK_FRAMES = 600;  // frames to wait for the game to end when nothing fits
constexpr std::int64_t COMBO_MS = 5000;
constexpr int TAP_SETTLE_FRAMES = 15;       // after a tap: longer than the 0.2 s a piece ignores taps
constexpr int MAX_TURN_TAPS = 8;            // the first tap on a new piece is swallowed
constexpr int TUTORIAL_STEP_FRAMES = 1800;  // a tutorial step that takes longer has failed
// After tapping play: the press punch and the wait before the load (0.5 s), and the load.
constexpr int HOME_TAP_FRAMES = 45;
constexpr const char* PLAY_BUTTON = "PlayButton";
// The rotation offer: its holder node, and how long to wait for a video and its grant (frames,
// ad cards not counted: the bot stands still while one is up).
constexpr const char* OFFER = "GetRotationBoard";
constexpr int OFFER_FRAMES = 1200;
// Every screen of the end of a game answers a tap within a frame; the screens say by their state
// when they are ready for the next one.
constexpr int END_TAP_SETTLE_FRAMES = 2;
// The end of a game (banner, offer, request time-out, video, panel) takes well under a minute.
constexpr int END_OF_GAME_FRAMES = 3600;

// Error lines that the game's own rules write and that do not mean a fault of the build.
constexpr const char* KNOWN_ERRORS[] = {"Read file: Error: ", "Save file: Error: ", "GAME OVER!!",
                                        "Could not resolve all Firebase dependencies"};

bool KnownError(const std::string& line) {
    return std::any_of(std::begin(KNOWN_ERRORS), std::end(KNOWN_ERRORS),
                       [&line](const char* known) { return line.find(known) != std::string::npos; });
}

bool HasActiveSquare(const tenfold::Shape& shape) {
    return shape.node()->activeInHierarchy() && shape.CurrentShapeData && shape.IsAnyOfShapeSquareActive();
}

// A piece that tweens ignores presses.
bool Pressable(const tenfold::Shape& shape) {
    return HasActiveSquare(shape) && !engine::Tweens::IsTweening(shape.node());
}

}  // namespace

AutoplayBot::AutoplayBot(int games, bool tutorial)
    : _gamesWanted(games), _tutorial(tutorial), _log(std::make_unique<engine::LogCapture>()) {}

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

void AutoplayBot::GameOver() {
    _gameOver = true;
    _probeWaitLeft = PROBE_WAIT_SECONDS;
    // The record is reset before the final panel shows: the score is taken here.
    if (const auto& record = tenfold::GameManager::CurrentGameData) _stats.score = record->currentScore;
}

void AutoplayBot::PlaySound(const std::string& name, float, bool) {
    if (name == "MoveBack") _moveBack = true;
}

bool AutoplayBot::FindScene() {
    engine::Scene* scene = engine::Engine::Current().scenes().activeScene();
    if (scene == nullptr || !tenfold::GameManager::CurrentGameData) return false;
    for (const auto& root : scene->roots()) {
        if (!_grid) _grid = root->GetComponentInChildren<tenfold::Grid>();
        if (!_storage) _storage = root->GetComponentInChildren<tenfold::ShapeStorage>();
        if (!_rotate) _rotate = root->GetComponentInChildren<tenfold::RotateHandler>();
        if (!_case) _case = root->GetComponentInChildren<tenfold::CaseButton>();
    }
    return _grid && _storage && _grid->GridStatus() && _grid->GridSquares().size() == 100;
}

bool AutoplayBot::StepHome() {
    engine::Scene* scene = engine::Engine::Current().scenes().activeScene();
    if (scene == nullptr || scene->name() != tenfold::GameManager::HOME_SCENE) return false;
    engine::Node* play = nullptr;
    for (const auto& root : scene->roots()) {
        if ((play = root->FindDescendant(PLAY_BUTTON)) != nullptr) break;
    }
    if (play == nullptr || !play->activeInHierarchy()) {
        std::printf("autoplay: the home screen shows no %s\n", PLAY_BUTTON);
        std::fflush(stdout);
        ++_result.unexpectedErrors;
        _phase = Phase::GameEnded;
        engine::Engine::Current().Quit(1);
        return true;
    }
    // Still at home once the wait is over (the tap missed): the next FindScene taps again.
    Tap(play->position().xy(), Phase::FindScene, HOME_TAP_FRAMES);
    return true;
}

// Occupied squares, and during the tutorial also every square the current step does not allow.
std::vector<bool> AutoplayBot::BlockedSquares() const {
    std::vector<bool> blocked = *_grid->GridStatus();
    const auto& record = tenfold::GameManager::CurrentGameData;
    if (record && !record->isTutorialDone) {
        for (std::size_t i = 0; i < blocked.size(); ++i) {
            tenfold::GridSquare* square = _grid->GetGridSquare(static_cast<int>(i));
            if (square != nullptr && !square->TutorialProccessingCanPlace) blocked[i] = true;
        }
    }
    return blocked;
}

// Squares still playing their clear: empty, but they take no drop yet.
std::vector<bool> AutoplayBot::ClearingSquares() const {
    std::vector<bool> clearing(_grid->GridSquares().size(), false);
    for (std::size_t i = 0; i < clearing.size(); ++i) {
        const auto& square = _grid->GridSquares()[i];
        clearing[i] = square && square->IsDeactivating;
    }
    return clearing;
}

bool AutoplayBot::CanTurn() const {
    const auto& record = tenfold::GameManager::CurrentGameData;
    return !_noTurnThisDeal && _rotate && _rotate->rotateState != tenfold::RotateHandler::State::Disable && record &&
           record->numberOfRotation > 0;
}

bool AutoplayBot::RotateModeOn() const {
    return _rotate && _rotate->rotateState == tenfold::RotateHandler::State::Clicked;
}

std::optional<Placement> AutoplayBot::BestTurned(const std::vector<bool>& board, const std::vector<PieceCells>& pieces,
                                                 const std::vector<bool>& clearing, PieceCells& cells) const {
    std::optional<Placement> bestTurned;
    for (const PieceCells& piece : pieces) {
        PieceCells turned = piece;
        for (int turns = 1; turns <= 3; ++turns) {
            turned = AutoplayPlanner::Turned(turned);
            if (auto p = AutoplayPlanner::Best(board, {turned}, clearing)) {
                if (!bestTurned || p->linesCleared > bestTurned->linesCleared) {
                    bestTurned = p;
                    bestTurned->turns = turns;
                    cells = turned;
                }
            }
        }
    }
    return bestTurned;
}

// Out of charges, with the offer on screen to be had: worth a video when a turn would clear more.
bool AutoplayBot::ShouldWatchForCharges(const std::optional<Placement>& best,
                                        const std::optional<Placement>& turned) const {
    const auto& record = tenfold::GameManager::CurrentGameData;
    if (_videoThisGame || !_rotate || !record || record->numberOfRotation > 0) return false;
    if (_rotate->rotateState != tenfold::RotateHandler::State::Disable) return false;
    if (tenfold::AdsManager::instance == nullptr || !tenfold::AdsRules::CanShowRewardVideoAds()) return false;
    if (FindActiveNode(engine::Engine::Current(), OFFER) == nullptr) return false;
    return turned && (!best || turned->linesCleared > best->linesCleared);
}

void AutoplayBot::StartWatchForCharges() {
    _videoThisGame = true;
    _offerStage = 0;
    _offerFrames = 0;
    Tap(_rotate->node()->position().xy(), Phase::Offer, TAP_SETTLE_FRAMES);
}

namespace {
// The active node of that name inside the rotation offer, or null.
engine::Node* InOffer(std::string_view name) {
    engine::Node* offer = FindActiveNode(engine::Engine::Current(), OFFER);
    if (offer == nullptr) return nullptr;
    std::vector<engine::Node*> open{offer};
    while (!open.empty()) {
        engine::Node* node = open.back();
        open.pop_back();
        if (!node->activeInHierarchy()) continue;
        if (node->name() == name) return node;
        for (const auto& child : node->children()) open.push_back(child.get());
    }
    return nullptr;
}
}  // namespace

// In the offer: tap the watch button once the popup has grown, then wait for the charges (the
// video itself is watched by StepAd). A failure is dismissed and the offer closed.
void AutoplayBot::StepOffer() {
    ++_offerFrames;
    const auto& record = tenfold::GameManager::CurrentGameData;
    if (_offerStage == 1 && record && record->numberOfRotation > 0) {
        _phase = Phase::Settle;
        _waitFrames = 0;
        return;
    }
    if (engine::Node* ok = InOffer("OkButton")) {
        Tap(NodeCentre(*ok), Phase::Offer, TAP_SETTLE_FRAMES);
        _offerStage = 2;
        return;
    }
    engine::Node* watch = InOffer("WatchAdsButton");
    if (_offerStage == 2 || _offerFrames > OFFER_FRAMES) {
        if (engine::Node* close = InOffer("CloseButton")) {
            Tap(NodeCentre(*close), Phase::Settle, TAP_SETTLE_FRAMES);
        } else {
            _phase = Phase::Settle;
        }
        return;
    }
    if (_offerStage == 0 && watch != nullptr && !engine::Tweens::IsTweening(watch->parent())) {
        _offerStage = 1;
        Tap(NodeCentre(*watch), Phase::Offer, 1);
    }
}

bool AutoplayBot::TapCaseIfItOpens() {
    const auto& record = tenfold::GameManager::CurrentGameData;
    if (!_case || !_case->isActiveAndEnabled() || !record || record->keys < tenfold::KeyCaseButton::CASE_PRICE ||
        !_case->_isCanOpenCase || !_case->_canClickCase || _caseRefused) {
        return false;
    }
    // Something over the button took the last tap (a piece of the tray, say): stop trying.
    if (_keysAtCaseTap >= 0 && record->keys >= _keysAtCaseTap) {
        _caseRefused = true;
        return false;
    }
    _keysAtCaseTap = record->keys;
    Tap(_case->node()->position().xy(), Phase::Settle, TAP_SETTLE_FRAMES);
    return true;
}

void AutoplayBot::Tap(engine::Vec2 canvas, Phase after, int waitFrames) {
    _tapAt = canvas;
    _tapStage = 0;
    _tapWait = waitFrames;
    _afterTap = after;
    _phase = Phase::Tapping;
}

void AutoplayBot::StepTap() {
    if (_tapStage == 0) {
        Pointer(static_cast<int>(engine::InputEventType::PointerDown), _tapAt);
        _tapStage = 1;
    } else if (_tapStage == 1) {
        Pointer(static_cast<int>(engine::InputEventType::PointerUp), _tapAt);
        _tapStage = 2;
    } else if (--_tapWait <= 0) {
        _phase = _afterTap;
        _waitFrames = 0;
    }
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

std::vector<PieceCells> AutoplayBot::TrayPieces(bool pressableOnly) const {
    std::vector<PieceCells> pieces;
    for (std::size_t slot = 0; slot < _storage->shapeList.size(); ++slot) {
        tenfold::Shape* shape = _storage->shapeList[slot].get();
        if (shape == nullptr || !HasActiveSquare(*shape) || (pressableOnly && !Pressable(*shape))) continue;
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
engine::Node* AutoplayBot::FirstCellSquare(tenfold::Shape& shape) const {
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
    _pressedAt = _pointer;
    _waitFrames = 0;
    _framesSinceMove = 0;
    _dragBegun = false;
    Pointer(static_cast<int>(engine::InputEventType::PointerDown), _pointer);
    _phase = Phase::Dragging;
}

void AutoplayBot::PlanNextMove(bool atRest) {
    // Not at rest: plan with the pieces that take a press now, around the squares still clearing,
    // and wait when nothing fits yet.
    std::vector<PieceCells> pieces = TrayPieces(!atRest);
    const std::vector<bool> board = BlockedSquares();
    const std::vector<bool> clearing = ClearingSquares();
    std::optional<Placement> best = AutoplayPlanner::Best(board, pieces, clearing);

    // A turn is worth a charge only when it clears more lines, or when nothing fits unturned.
    if (CanTurn()) {
        PieceCells bestCells;
        std::optional<Placement> bestTurned = BestTurned(board, pieces, clearing, bestCells);
        if (bestTurned && (!best || bestTurned->linesCleared > best->linesCleared)) {
            _planned = *bestTurned;
            _turnTarget = bestCells;
            _turnTaps = 0;
            _stuckFrames = 0;
            if (RotateModeOn()) {
                _phase = Phase::Turning;
            } else {
                Tap(_rotate->node()->position().xy(), Phase::Turning, TAP_SETTLE_FRAMES);
            }
            return;
        }
    }

    // The turned search is the planner's dearest step: only when a video could still be watched.
    const auto& record = tenfold::GameManager::CurrentGameData;
    if (atRest && !_tutorial && !CanTurn() && !_videoThisGame && record && record->numberOfRotation <= 0) {
        PieceCells cells;
        if (ShouldWatchForCharges(best, BestTurned(board, pieces, clearing, cells))) {
            StartWatchForCharges();
            return;
        }
    }

    if (best) {
        _planned = *best;
        _stuckFrames = 0;
        StartPlannedDrag();
        return;
    }
    if (!atRest) return;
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
    if (++_stuckFrames > STUCK_FRAMES) {
        std::printf("autoplay: no piece fits and the game did not end within %d frames\n", STUCK_FRAMES);
        ++_result.unexpectedErrors;
        _stuckFrames = 0;
        _gameOver = true;
    }
}

void AutoplayBot::StartPlannedDrag() {
    tenfold::Shape* shape = _storage->shapeList[static_cast<std::size_t>(_planned.slot)].get();
    std::vector<PieceCells> pieces = TrayPieces();
    auto piece =
        std::find_if(pieces.begin(), pieces.end(), [this](const PieceCells& p) { return p.slot == _planned.slot; });
    if (shape == nullptr || piece == pieces.end()) {
        _phase = Phase::Settle;
        return;
    }
    auto [r0, c0] = piece->cells.front();
    tenfold::GridSquare* square = _grid->GetGridSquare((_planned.row + r0) * 10 + _planned.column + c0);
    engine::Node* steer = FirstCellSquare(*shape);
    if (square == nullptr || steer == nullptr) {
        _phase = Phase::Settle;
        return;
    }
    StartDrag(shape, steer, square->node()->position().xy(), false);
}

// In rotate mode: tap the piece until it shows the planned cells, then drag it.
void AutoplayBot::StepTurn() {
    tenfold::Shape* shape = _storage->shapeList[static_cast<std::size_t>(_planned.slot)].get();
    if (!RotateModeOn() || shape == nullptr) {
        _noTurnThisDeal = true;
        _phase = Phase::Settle;
        return;
    }
    std::vector<PieceCells> pieces = TrayPieces();
    auto piece =
        std::find_if(pieces.begin(), pieces.end(), [this](const PieceCells& p) { return p.slot == _planned.slot; });
    if (piece != pieces.end() && AutoplayPlanner::SameCells(*piece, _turnTarget)) {
        StartPlannedDrag();
        return;
    }
    if (++_turnTaps > MAX_TURN_TAPS) {
        std::printf("autoplay: the piece in slot %d did not show the planned turn; playing it unturned\n",
                    _planned.slot);
        std::fflush(stdout);
        _noTurnThisDeal = true;
        Tap(_rotate->node()->position().xy(), Phase::Settle, TAP_SETTLE_FRAMES);  // leave rotate mode
        return;
    }
    Tap(shape->node()->position().xy(), Phase::Turning, TAP_SETTLE_FRAMES);
}

// Where the steered square will be once the piece has grown to its held size: the pick-up tween
// scales the squares about the piece's origin, which follows the finger.
engine::Vec2 AutoplayBot::SteerWhenHeld() const {
    engine::Node* piece = _dragged->node();
    const engine::Vec2 origin = piece->position().xy();
    const engine::Vec2 square = _steer->position().xy();
    const float now = piece->localScale().x;
    const float held = _dragged->shapeSelectedScale.x;
    if (!engine::Tweens::IsTweening(piece) || now <= 0) return square;
    return origin + (square - origin) * (held / now);
}

// One move whenever the held piece is off target (so there is always a frame between moves), the
// first one past the drag threshold; the release comes when the piece rests on target, its tween
// is over and the finger has not moved for REST_FRAMES frames.
void AutoplayBot::StepDrag() {
    engine::Node* steer = _steer.get();
    if (steer == nullptr || !_dragged) {
        Pointer(static_cast<int>(engine::InputEventType::PointerUp), _pointer);
        _phase = Phase::Settle;
        return;
    }
    ++_waitFrames;
    ++_framesSinceMove;
    const engine::Vec2 error = _target - SteerWhenHeld();
    const bool settled = !engine::Tweens::IsTweening(_dragged->node());
    if ((error.Length() <= CLOSE_ENOUGH && settled && _dragBegun) || _waitFrames > MAX_DRAG_FRAMES) {
        if (_framesSinceMove >= REST_FRAMES) Release();
        return;
    }
    if (error.Length() <= CLOSE_ENOUGH && _dragBegun) return;  // the piece is still growing into place
    engine::Vec2 next = _pointer + error;
    if (!_dragBegun) {
        // A move within the threshold would stay a press: go out past it first, then come back.
        const engine::Viewport view = engine::Engine::Current().viewport();
        const engine::Vec2 screenMove = view.CanvasToScreen(next) - view.CanvasToScreen(_pressedAt);
        if (screenMove.Length() <= DRAG_THRESHOLD_PIXELS + 1) next = _pressedAt + engine::Vec2{0, 60};
        _dragBegun = true;
    }
    _pointer = next;
    _framesSinceMove = 0;
    Pointer(static_cast<int>(engine::InputEventType::PointerMove), _pointer);
}

void AutoplayBot::Release() {
    _boardBefore = *_grid->GridStatus();
    _moveBack = false;
    Pointer(static_cast<int>(engine::InputEventType::PointerUp), _pointer);
    _phase = Phase::AwaitResult;
    _waitFrames = 0;
}

void AutoplayBot::StepSettle() {
    if (!_grid || !_storage) {
        _phase = Phase::FindScene;
        return;
    }
    ++_waitFrames;
    const bool atRest = TrayAtRest();
    if (!atRest) {
        // Planning again is worth it only once a piece became pressable or a square opened.
        std::vector<bool> seen = ClearingSquares();
        for (std::size_t slot = 0; slot < _storage->shapeList.size(); ++slot) {
            const tenfold::Shape* shape = _storage->shapeList[slot].get();
            seen.push_back(shape != nullptr && Pressable(*shape));
        }
        if (seen == _seenWhileBusy) return;
        _seenWhileBusy = std::move(seen);
    }
    _seenWhileBusy.clear();
    // A case opening dims the screen and takes every touch until it ends: wait for it.
    if (_case && _case->isActiveAndEnabled() && !_case->_canClickCase) return;
    if (atRest && TapCaseIfItOpens()) return;
    PlanNextMove(atRest);
}

namespace {
const adnet::SimulatedAdNetwork* SimulatedNetwork() {
    return dynamic_cast<const adnet::SimulatedAdNetwork*>(&adnet::AdNetwork::Current());
}
}  // namespace

bool AutoplayBot::StepAd() {
    if (_adTapPending) {
        _adTapPending = false;
        Pointer(static_cast<int>(engine::InputEventType::PointerUp), _adTapAt);
        return true;
    }
    const adnet::SimulatedAdNetwork* network = SimulatedNetwork();
    if (network == nullptr || !network->IsCardOnScreen()) return false;
    // A rewarded video has no such button: it is watched to the end.
    if (engine::Node* close = FindActiveNode(engine::Engine::Current(), adnet::AdCardView::CLOSE_BUTTON)) {
        _adTapAt = NodeCentre(*close);
        _adTapPending = true;
        Pointer(static_cast<int>(engine::InputEventType::PointerDown), _adTapAt);
    }
    return true;
}

std::string AutoplayBot::AdSummary() const {
    const adnet::SimulatedAdNetwork* network = SimulatedNetwork();
    const int shown = network != nullptr ? network->adsShown() : 0;
    const int watched = network != nullptr ? network->videosWatched() : 0;
    return "ads shown " + std::to_string(shown) + ", videos watched " + std::to_string(watched);
}

void AutoplayBot::Update() {
    if (_phase == Phase::GameEnded) return;
    if (_phase != Phase::Dragging && StepAd()) return;
    // A drag or a tap in progress is finished first.
    if (_gameOver && _phase != Phase::Dragging && !(_phase == Phase::Tapping && _tapStage < 2)) {
        StepEndOfGame();
        return;
    }
    if (_tutorial) CheckTutorial();
    if (_phase == Phase::GameEnded) return;
    switch (_phase) {
        case Phase::Tapping: StepTap(); break;
        case Phase::Turning: StepTurn(); break;
        case Phase::Offer: StepOffer(); break;
        case Phase::FindScene:
            if (StepHome()) break;
            if (FindScene()) {
                _phase = Phase::Settle;
                _waitFrames = 0;
            }
            break;
        case Phase::Settle: StepSettle(); break;
        case Phase::Dragging: StepDrag(); break;
        case Phase::AwaitResult: {
            ++_waitFrames;
            bool landed = _grid && *_grid->GridStatus() != _boardBefore;
            tenfold::Shape* held = _storage ? _storage->shapeList[tenfold::ShapeStorage::HOLD_SLOT].get() : nullptr;
            bool parked = _toHoldSlot && held != nullptr && HasActiveSquare(*held);
            if (landed || parked) {
                if (landed && _planned.turns > 0 && RotateModeOn()) {
                    // Leave rotate mode after a turned piece landed with charges to spare.
                    Tap(_rotate->node()->position().xy(), Phase::Settle, TAP_SETTLE_FRAMES);
                }
                if (landed) {
                    ++_stats.drops;
                    if (_planned.linesCleared > 0) {
                        std::int64_t now = engine::WallClock::Now();
                        bool chained = _stats.lastClearMs >= 0 && now - _stats.lastClearMs <= COMBO_MS;
                        _stats.combo = chained ? _stats.combo + 1 : 1;
                        _stats.bestCombo = std::max(_stats.bestCombo, _stats.combo);
                        _stats.lastClearMs = now;
                        _stats.lines += _planned.linesCleared;
                    }
                }
                if (TrayPieces().size() >= 3) _noTurnThisDeal = false;  // a new deal
                _waitFrames = 0;
                if (_phase == Phase::AwaitResult) {
                    _phase = Phase::Settle;
                    StepSettle();  // the next press can go in this frame
                }
            } else if (_moveBack || _waitFrames > RESULT_FRAMES) {
                ++_stats.refused;
                ++_result.refusedDrops;
                engine::Vec2 miss = _steer ? _target - _steer->position().xy() : engine::Vec2{};
                std::printf(
                    "autoplay: a drop planned as valid was refused (slot %d at row %d, column %d%s; "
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

void AutoplayBot::CheckTutorial() {
    const auto& record = tenfold::GameManager::CurrentGameData;
    if (!record) return;
    if (record->isTutorialDone) {
        // Done once the reloaded scene runs a normal game.
        if (_phase == Phase::Settle && _grid && _storage && TrayPieces().size() == 3) {
            CheckLog();
            std::printf("tutorial: all five steps completed; a normal game began with %d rotation charges\n",
                        record->numberOfRotation);
            std::fflush(stdout);
            _phase = Phase::GameEnded;
            engine::Engine::Current().Quit(_result.failed() ? 1 : 0);
        }
        return;
    }
    if (record->currentTutorialStep != _tutorialStep) {
        _tutorialStep = record->currentTutorialStep;
        _framesOnStep = 0;
    } else if (++_framesOnStep > TUTORIAL_STEP_FRAMES) {
        std::printf("tutorial: step %d did not complete\n", _tutorialStep);
        std::fflush(stdout);
        ++_result.unexpectedErrors;
        _phase = Phase::GameEnded;
        engine::Engine::Current().Quit(1);
    }
}

void AutoplayBot::CheckLog() {
    // Checked lines are dropped, so a long run keeps only one game's lines.
    auto lines = _log->TakeLines();
    for (const auto& [level, line] : lines) {
        if (level == engine::LogLevel::Error && !KnownError(line)) {
            ++_result.unexpectedErrors;
            std::printf("autoplay: unexpected error line: %s\n", line.c_str());
        }
    }
}

void AutoplayBot::SetEndOfGame(bool watchRevive, int homeEvery) {
    _watchRevive = watchRevive;
    _homeEvery = homeEvery;
}

bool AutoplayBot::TapNamed(const char* name) {
    engine::Node* node = FindActiveNode(engine::Engine::Current(), name);
    if (node == nullptr) return false;
    _endTapAt = NodeCentre(*node);
    Pointer(static_cast<int>(engine::InputEventType::PointerDown), _endTapAt);
    _endTapStage = 1;
    return true;
}

void AutoplayBot::StepEndOfGame() {
    if (_endTapStage == 1) {
        Pointer(static_cast<int>(engine::InputEventType::PointerUp), _endTapAt);
        _endTapStage = 2;
        _endWait = END_TAP_SETTLE_FRAMES;
        return;
    }
    if (_endTapStage == 2 && --_endWait > 0) return;
    _endTapStage = 0;
    if (_leaving) {
        // The handle reads null once the old game scene has gone.
        if (_popup) return;
        _leaving = false;
        _gameOver = false;
        _endFrames = 0;
        _grid.Reset();
        _storage.Reset();
        _rotate.Reset();
        _case.Reset();
        _phase = Phase::FindScene;
        return;
    }
    if (!_popup) {
        engine::Node* node = FindActiveNode(engine::Engine::Current(), "GameOverController");
        _popup = node != nullptr ? node->GetComponent<tenfold::GameOverPopup>() : nullptr;
    }
    if (++_endFrames > END_OF_GAME_FRAMES || !_popup) {
        if (_endFrames <= END_OF_GAME_FRAMES) return;
        std::printf("autoplay: the end of game %d did not reach the final panel within %d frames\n", _result.games + 1,
                    END_OF_GAME_FRAMES);
        std::fflush(stdout);
        ++_result.unexpectedErrors;
        _phase = Phase::GameEnded;
        engine::Engine::Current().Quit(1);
        return;
    }
    using State = tenfold::GameOverPopup::State;
    switch (_popup->state()) {
        case State::NoMoves: WaitForProbe(); break;
        case State::Revive: StepReviveOffer(); break;
        case State::Normal:
            // The revive cleared lines and play goes on; a game over the screen did not take
            // (none should exist) also lands here, and the stuck check of play reports it.
            _stats.revived = _stats.revived || _watched;
            _offerTapped = _watched = false;
            _gameOver = false;
            _endFrames = 0;
            _phase = Phase::Settle;
            _waitFrames = 0;
            break;
        case State::Panel: StepFinalPanel(); break;
        case State::Ending:
        case State::Leaving: break;
    }
}

void AutoplayBot::WaitForProbe() {
    if (_probeWaitLeft <= 0 || !cloud::InternetProbe::InFlight()) return;
    const double start = WallSeconds();
    while (cloud::InternetProbe::InFlight() && WallSeconds() - start < _probeWaitLeft) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    _probeWaitLeft -= WallSeconds() - start;
}

void AutoplayBot::StepReviveOffer() {
    tenfold::ReviveManager* revive = tenfold::ReviveManager::instance;
    if (revive == nullptr) return;
    using State = tenfold::ReviveManager::State;
    if (revive->state() == State::CountingDown && !_offerTapped) {
        if (TapNamed(_watchRevive ? "ReviveWatchButton" : "ReviveNoThanksButton")) {
            _offerTapped = true;
            _watched = _watchRevive;
        }
    } else if (revive->state() == State::RequestFailed) {
        TapNamed("ReviveFailedOkButton");
    }
    // Otherwise the panel scales in, the video loads or plays, or the clear is a second away.
}

void AutoplayBot::StepFinalPanel() {
    // A player taps once the panel has (nearly) scaled in: the buttons are full size.
    const engine::Node* panel = _popup->_popup.get();
    if (panel != nullptr && engine::Tweens::IsTweening(panel) && panel->localScale().x < 0.95f) return;
    ReportGame();
    if (_result.games >= _gamesWanted) {
        FinishGame();
        return;
    }
    const bool home = _homeEvery > 0 && _result.games % _homeEvery == 0;
    if (TapNamed(home ? "HomeButton" : "ReplayButton")) _leaving = true;
}

void AutoplayBot::ReportGame() {
    _offerTapped = _watched = false;
    _keysAtCaseTap = -1;
    _caseRefused = false;
    const auto& record = tenfold::GameManager::CurrentGameData;
    std::int64_t best = record ? record->highScore : 0;
    ++_result.games;
    std::printf("game %d: score %lld, best %lld, drops %d, refused %d, lines %d, best combo %d, revived %s\n",
                _result.games, static_cast<long long>(_stats.score), static_cast<long long>(best), _stats.drops,
                _stats.refused, _stats.lines, _stats.bestCombo, _stats.revived ? "yes" : "no");
    std::fflush(stdout);
    _finished.push_back(_stats);
    _stats = GameStats{};
    _videoThisGame = false;
    CheckLog();
}

void AutoplayBot::FinishGame() {
    const auto& record = tenfold::GameManager::CurrentGameData;
    long long totalScore = 0;
    int drops = 0, lines = 0, bestCombo = 0;
    for (const GameStats& g : _finished) {
        totalScore += g.score;
        drops += g.drops;
        lines += g.lines;
        bestCombo = std::max(bestCombo, g.bestCombo);
    }
    double seconds = WallSeconds() - _startSeconds;
    std::printf(
        "autoplay: %d games, mean score %.1f, best %lld, drops %d, refused %d, lines %d, best combo %d, "
        "unexpected errors %d, %s, %.2f s of wall time (%.2f games per second, %.0f drops per second)\n",
        _result.games, static_cast<double>(totalScore) / _result.games,
        static_cast<long long>(record ? record->highScore : 0), drops, _result.refusedDrops, lines, bestCombo,
        _result.unexpectedErrors, AdSummary().c_str(), seconds, seconds > 0 ? _result.games / seconds : 0.0,
        seconds > 0 ? drops / seconds : 0.0);
    std::fflush(stdout);
    _phase = Phase::GameEnded;
    engine::Engine::Current().Quit(_result.failed() ? 1 : 0);
}

}  // namespace app
