/*
 * Builds the board from the record, lands or refuses dropped pieces, clears lines, detects a dead
 * position and steps through the tutorial. Nearly all work starts from a GameEvents handler, and
 * GenerateGrid has to run first because the handlers work on the squares and the status list it
 * sets up. A landing fills squares, asks for new pieces if the tray is empty, saves, clears
 * completed lines and then tests for game over; each stage reads the state left by the one before.
 * The revive clear and the line clear share ClearLines, and the tutorial reloads the same squares
 * with a new status list for each step.
 */
#include "game/board/Grid.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/tween/Tweens.h"
#include "game/board/FrameStorageShape.h"
#include "game/board/GridIndicator.h"
#include "game/board/GridSquare.h"
#include "game/board/Shape.h"
#include "game/board/ShapeData.h"
#include "game/board/ShapeStorage.h"
#include "game/board/TutorialUtils.h"
#include "game/scoring/ComboController.h"
#include "game/state/GameData.h"
#include "game/state/GameEvents.h"
#include "game/state/GameManager.h"
#include "game/state/SoundNames.h"

namespace tenfold {
namespace {

constexpr const char* SOUND_MOVE = "Move";
constexpr const char* SOUND_MOVE_BACK = "MoveBack";
constexpr const char* SOUND_EAT = "Eat1";
constexpr int LAST_TUTORIAL_STEP = TutorialUtils::LAST_STEP;
constexpr int ROTATE_TUTORIAL_STEP = 4;
// A 1 x 1 template has the most placements, 10 x 10 = 100, so this bound does not cut off a valid
// list.
constexpr int MAX_PLACEMENT_BOXES = 101;

// The pointer does not own the record and can be null. It is fetched again where needed, notably
// after a wait, instead of being kept in a member.
GameData* Record() { return GameManager::CurrentGameData.get(); }

// A missing record counts as an unfinished tutorial, so drops are then limited to squares with
// TutorialProccessingCanPlace set.
bool TutorialDone() { return Record() != nullptr && Record()->isTutorialDone; }

int TutorialStep() { return Record() != nullptr ? Record()->currentTutorialStep : 0; }

}  // namespace

void Grid::Awake() { _gridIndicator = node()->GetComponent<GridIndicator>(); }

// Each subscription here has its counterpart in OnDisable. Change the two together, or a disabled
// board keeps receiving the event.
void Grid::OnEnable() {
    GameEvents::OnCheckGameOver.Subscribe(this, &Grid::OnCheckGameOver);
    GameEvents::OnGameDataLoaded.Subscribe(this, &Grid::OnGameDataLoaded);
    GameEvents::CheckIfShapeCanBePlaced.Subscribe(this, &Grid::CheckIfShapeCanBePlaced);
    GameEvents::CheckIfCanCompleteLine.Subscribe(this, &Grid::CheckIfCanCompleteLine);
    GameEvents::OnCheckShapeCanBePlacedOnGridWhenDragging.Subscribe(this,
                                                                    &Grid::OnCheckShapeCanBePlacedOnGridWhenDragging);
    GameEvents::OnRotateShapeComplete.Subscribe(this, &Grid::OnRotateShapeComplete);
    GameEvents::CheckRequestNewShapeWhenLastShapeDragToFrameStorage.Subscribe(
        this, &Grid::CheckRequestNewShapeWhenLastShapeDragToFrameStorage);
    GameEvents::OnRandomEatBlockWhenReviveCompleted.Subscribe(this, &Grid::OnRandomEatBlockWhenReviveCompleted);
    GameEvents::OnNewBestSkin.Subscribe(this, &Grid::OnNewBestSkin);
}

void Grid::OnDisable() {
    GameEvents::OnCheckGameOver.Unsubscribe(this, &Grid::OnCheckGameOver);
    GameEvents::OnGameDataLoaded.Unsubscribe(this, &Grid::OnGameDataLoaded);
    GameEvents::CheckIfShapeCanBePlaced.Unsubscribe(this, &Grid::CheckIfShapeCanBePlaced);
    GameEvents::CheckIfCanCompleteLine.Unsubscribe(this, &Grid::CheckIfCanCompleteLine);
    GameEvents::OnCheckShapeCanBePlacedOnGridWhenDragging.Unsubscribe(this,
                                                                      &Grid::OnCheckShapeCanBePlacedOnGridWhenDragging);
    GameEvents::OnRotateShapeComplete.Unsubscribe(this, &Grid::OnRotateShapeComplete);
    GameEvents::CheckRequestNewShapeWhenLastShapeDragToFrameStorage.Unsubscribe(
        this, &Grid::CheckRequestNewShapeWhenLastShapeDragToFrameStorage);
    GameEvents::OnRandomEatBlockWhenReviveCompleted.Unsubscribe(this, &Grid::OnRandomEatBlockWhenReviveCompleted);
    GameEvents::OnNewBestSkin.Unsubscribe(this, &Grid::OnNewBestSkin);
}

// Gives null for an index outside the built squares, which includes every index before the board
// is built.
GridSquare* Grid::GetGridSquare(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= _gridSquares.size()) return nullptr;
    return _gridSquares[static_cast<std::size_t>(index)].get();
}

// --- building ---

void Grid::OnGameDataLoaded() { GenerateGrid(); }

// Needs a loaded record, which the callers check. Afterwards _gridStatus and the record share one
// list, so a write through either is seen by both. It is called again after each
// TutorialUtils::GenerateGrid so that the board follows whichever list the record then holds.
void Grid::TakeRecordGrid() {
    GameData& d = *Record();
    if (!d.gridStatus) {
        engine::Log::Error("Grid: the record has no board; starting from an empty board");
        d.gridStatus = std::make_shared<std::vector<bool>>(GameData::GRID_ENTRIES, false);
    } else if (d.gridStatus->size() != GameData::GRID_ENTRIES) {
        engine::Log::Error("Grid: the saved board has " + std::to_string(d.gridStatus->size()) + " squares, expected " +
                           std::to_string(GameData::GRID_ENTRIES) + "; starting from an empty board");
        // The list is refilled in place, so anyone else sharing it sees the empty board too.
        d.gridStatus->assign(GameData::GRID_ENTRIES, false);
    }
    _gridStatus = d.gridStatus;
}

void Grid::GenerateGrid() {
    GameData* d = Record();
    if (d == nullptr) {
        engine::Log::Error("Grid.GenerateGrid: no record loaded");
        return;
    }
    // CreateGrid appends to _gridSquares, so a second build would put another 100 squares behind
    // the first and the indices would no longer match the list.
    if (!_gridSquares.empty()) {
        engine::Log::Warning("Grid.GenerateGrid: the board is built once per scene load; ignored");
        return;
    }
    d->isGetReviveInCurSession = false;
    if (d->isTutorialDone) {
        TakeRecordGrid();
        CreateGrid();
        if (shapeStorage) shapeStorage->NewShapes();
        return;
    }
    // Every board build starts the tutorial from its first step. The load routine clears a record
    // loaded mid-tutorial, but a record kept in memory (no save file, a failed save) may still
    // hold a later or a nonsensical step, and no other step deals a piece here.
    if (d->currentTutorialStep != 1) {
        engine::Log::Warning("Grid: tutorial step " + std::to_string(d->currentTutorialStep) +
                             " at board build; starting the tutorial at step 1");
        d->currentTutorialStep = 1;
    }
    // The step's board has to be in the record before TakeRecordGrid picks it up, and the pieces
    // have to be dealt before the hand is shown, because the hand starts from the first piece that
    // has a template.
    TutorialUtils::GenerateGrid(d->currentTutorialStep);
    TakeRecordGrid();
    CreateGrid();
    if (shapeStorage) shapeStorage->NewShapes();
    TriggerShowHandTutorial();
}

void Grid::CreateGrid() {
    // The placement boxes and the fit test are tied to the fixed size of GridIndicator's table, so
    // a different scene setting is overridden, not honoured.
    if (columns != GridIndicator::COLUMN || rows != GridIndicator::ROW) {
        engine::Log::Error("Grid: the board must be 10 x 10; building 10 x 10");
        columns = GridIndicator::COLUMN;
        rows = GridIndicator::ROW;
    }
    // The order matters: positions are computed from startPosition and the spawned squares, and
    // the restore needs both the squares and the _gridStatus taken by the caller.
    CalculateStartPosition();
    SpawnGridSquares();
    SetGridSquarePositions();
    RestoreGridSquareState();
}

// Finds the centre of the top-left square for a grid centred on the origin. With 100 x 100
// squares, ten columns and rows and no gap, x = 50 - 500 = -450 and y = 500 - 50 = 450.
void Grid::CalculateStartPosition() {
    const float w = gridSquareSize.x;
    const float h = gridSquareSize.y;
    const auto c = static_cast<float>(columns);
    const auto r = static_cast<float>(rows);
    const float g = everySquareOffset;
    // The unscaled size is used here, while the step between squares uses the scaled size.
    startPosition.x = w / 2 - (w * c / 2 + g * (c - 1) / 2);
    startPosition.y = h * r / 2 + g * (r - 1) / 2 - h / 2;
}

void Grid::ResizeGridSquare(engine::Node& square) const {
    square.SetSizeDelta(gridSquareSize);
    for (const auto& child : square.children()) child->SetSizeDelta(gridSquareSize);
}

void Grid::SpawnGridSquares() {
    if (!gridSquare) {
        engine::Log::Error("Grid: no square template set");
        return;
    }
    _gridSquares.reserve(static_cast<std::size_t>(rows * columns));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            std::unique_ptr<engine::Node> made = gridSquare();
            ResizeGridSquare(*made);
            engine::Node* square = node()->AddChild(std::move(made));
            // The template has to carry a GridSquare component, since the result is used without a
            // null check.
            auto* look = square->GetComponent<GridSquare>();
            _gridSquares.emplace_back(look);
            // Indices run row by row, so row 3, column 4 is 34. Squares are appended in the same
            // order, which lets one index address _gridSquares and _gridStatus alike.
            look->SquareIndex = row * columns + column;
            square->SetLocalScale({squareScale, squareScale, squareScale});
            look->SetImage(false);
        }
    }
}

void Grid::SetGridSquarePositions() {
    if (_gridSquares.empty()) return;
    const engine::Node& first = *_gridSquares.front()->node();
    // The step is the scaled size plus the gap: 100 x 0.5 + 0 = 50 with the default values. From a
    // start of (-450, 450), square 1 lies at x = -400 and square 10 wraps to (-450, 400).
    _offset = {first.sizeDelta().x * first.localScale().x + everySquareOffset,
               first.sizeDelta().y * first.localScale().y + everySquareOffset};
    int column = 0;
    int row = 0;
    for (const auto& square : _gridSquares) {
        if (column == columns) {
            column = 0;
            ++row;
        }
        square->node()->SetLocalPosition({startPosition.x + static_cast<float>(column) * _offset.x,
                                          startPosition.y - static_cast<float>(row) * _offset.y, 0});
        ++column;
    }
}

void Grid::RestoreGridSquareState() {
    const bool done = TutorialDone();
    const int step = TutorialStep();
    // Bounded by both lists, so a board without squares, as after a missing template, restores
    // nothing.
    for (std::size_t i = 0; i < _gridStatus->size() && i < _gridSquares.size(); ++i) {
        GridSquare& square = *_gridSquares[i];
        if ((*_gridStatus)[i]) {
            square.ActivateSquare();
            square.SetBlockColor(restoredBlockColor);
            // During the tutorial the fit test reads this flag alone, not SquareOccupied, so a
            // filled square must not keep it set.
            square.TutorialProccessingCanPlace = false;
        } else if (!done) {
            square.TutorialProccessingCanPlace =
                TutorialUtils::PositionCanPlaceShapeInTutotial(step, static_cast<int>(i));
        }
    }
}

// --- the drop ---

bool Grid::IsFreeForDrop(const GridSquare& square) const {
    if (!square.Selected || square.SquareOccupied || square.IsDeactivating) return false;
    return TutorialDone() || square.TutorialProccessingCanPlace;
}

// Looser than IsFreeForDrop: it ignores IsDeactivating and the tutorial's permission. It serves
// the feedback during a drag; the drop itself is decided by the stricter test.
int Grid::CountSelectedFree() const {
    int count = 0;
    for (const auto& square : _gridSquares) count += (square->Selected && !square->SquareOccupied) ? 1 : 0;
    return count;
}

bool Grid::IsHoldSlotFree() const {
    if (!frameStorageShape || frameStorageShape->FrameOccupied) return false;
    // A piece on its way into the slot has taken it already; its squares over the frame also
    // make IsShapeEnter true for any other refused drop meanwhile.
    if (!shapeStorage) return true;
    return std::none_of(shapeStorage->shapeList.begin(), shapeStorage->shapeList.end(),
                        [](const engine::Ref<Shape>& piece) { return piece && piece->IsParking(); });
}

// Counts the pieces still waiting in the tray. The held piece, a piece away from its start
// position and a piece with no active square are left out, so zero means that a new tray is due.
int Grid::CountTrayPiecesRemaining() const {
    int remaining = 0;
    if (!shapeStorage) return 0;
    for (const auto& piece : shapeStorage->shapeList) {
        if (piece && !piece->IsShapeSaved && piece->IsOnStartPosition() && piece->IsAnyOfShapeSquareActive()) {
            ++remaining;
        }
    }
    return remaining;
}

// Lands the selected piece only if the number of free squares under it equals its own. A
// four-square piece over three free squares and an occupied one gives 3 against 4 and is refused,
// which then means parking in the hold slot or going back to the start position.
void Grid::CheckIfShapeCanBePlaced() {
    // The marks belong to where the piece was at the last drag check, which a quick release has
    // left behind; a landing shows its own clear instead.
    HideLinePreview();
    _dropped.clear();
    // The extents start at the far ends of the float range so that the first square replaces them.
    // The maxima need lowest(), since min() for a float is a tiny positive number and would beat
    // negative coordinates.
    float minX = std::numeric_limits<float>::max();
    float minY = std::numeric_limits<float>::max();
    float maxX = std::numeric_limits<float>::lowest();
    float maxY = std::numeric_limits<float>::lowest();
    for (const auto& square : _gridSquares) {
        if (!IsFreeForDrop(*square)) continue;
        _dropped.push_back(square->SquareIndex);
        // Cleared while collecting, before it is known whether the drop lands, so a refused drop
        // does not leave these squares counted for the next one.
        square->Selected = false;
        const engine::Vec3 p = square->node()->position();
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    Shape* piece = shapeStorage ? shapeStorage->GetCurrentSelectedShape() : nullptr;
    if (piece == nullptr) return;

    if (static_cast<int>(_dropped.size()) != piece->TotalSquareNumber()) {
        const bool overEmptyHold = frameStorageShape && frameStorageShape->IsShapeEnter && IsHoldSlotFree();
        if (overEmptyHold && TutorialDone()) {
            piece->MoveShapeToFrameStoragePosition();
            return;
        }
        // On the last step parking is itself the lesson, so it ends the step. On earlier steps a
        // drop over the hold slot falls through and goes back like any other refused drop.
        if (overEmptyHold && TutorialStep() == LAST_TUTORIAL_STEP) {
            piece->MoveShapeToFrameStoragePosition();
            GameEvents::OnShowLetsStart.Raise();
            TutorialNextStep(2.5f);
            return;
        }
        GameEvents::MoveShapeToStartPosition.Raise();
        GameEvents::PlaySound.Raise(SOUND_MOVE_BACK, SoundNames::SOUND_VOLUMN, false);
        // The board has not changed, so only the pieces' enabled state is refreshed and no game
        // over test is made.
        CheckValidShape();
        return;
    }

    piece->OnShapeRotateCanPlaceInGrid();
    // Placement scores one point per square, apart from the line points. A four-square piece that
    // completes one line raises GetScore with 4 here and with 30 later.
    GameEvents::GetScore.Raise(piece->TotalSquareNumber());
    GameEvents::PlaySound.Raise(SOUND_MOVE, SoundNames::SOUND_VOLUMN, false);
    const engine::Color hue = piece->CurrentShapeData ? piece->CurrentShapeData->color : engine::Color::White();
    for (int index : _dropped) {
        GridSquare& square = *_gridSquares[static_cast<std::size_t>(index)];
        square.ActivateSquare();
        square.SetBlockColor(hue);
        (*_gridStatus)[static_cast<std::size_t>(index)] = true;
    }
    // Counted before SetShapeInActivate is raised, so the result does not depend on what its
    // subscribers do to the pieces.
    const int remaining = CountTrayPiecesRemaining();
    GameEvents::SetShapeInActivate.Raise();
    // The held piece has left the hold slot, whether or not tray pieces remain (otherwise a slot
    // restored alone would stay marked occupied while empty, and never hold a piece again).
    if (piece->IsShapeSaved) {
        piece->node()->SetActive(false);
        if (frameStorageShape) frameStorageShape->RemoveShapeStorage();
    }
    // New pieces are requested before the line check below, because the game over test at its end
    // has to judge the new tray and not the empty one.
    if (remaining == 0) {
        if (TutorialDone()) {
            GameEvents::RequestNewShapes.Raise();
        } else {
            TutorialNextStep(1.5f);
        }
    }
    GameManager::SaveGridStatus(_gridStatus);
    if (shapeStorage) shapeStorage->SaveShapes();
    const int points = CheckOnCompleteLine();
    // The label goes to the middle of the landed squares, taken from their centres: extremes of
    // 100 and 200 in x give 150. A landing without a completed line shows none.
    if (points != 0) GameEvents::OnShowCompleteLineScore.Raise({(minX + maxX) / 2, (minY + maxY) / 2, 0}, points);
}

// --- lines ---

int Grid::LinePoints(int lines) {
    switch (lines) {
        case 0: return 0;
        case 1: return 30;
        case 2: return 50;
        case 3: return 100;
        case 4: return 250;
        default: return lines > 4 ? 500 : 0;
    }
}

// The returned points are for the label only; the score has already been raised here.
int Grid::CheckOnCompleteLine() {
    const GridIndicator::LineList lines = GridIndicator::GetAllLines(rows);
    const int n = CheckIfSquaresAreCompleted(lines);
    const int points = LinePoints(n);
    if (n >= 1) {
        if (comboController) comboController->OnCompleteLine();
        GameEvents::GetScore.Raise(points);
    }
    // Runs whether or not a line was completed, and after the clear, so that squares just freed
    // count as room. Tested earlier, a board rescued by its own clear would be reported dead.
    OnCheckGameOver();
    return points;
}

// Clears the given lines whether or not they are full, which the revive clear relies on. State is
// freed without waiting for the animation. A square shared by two lines is simply set free twice.
void Grid::ClearLines(std::span<const GridIndicator::Line> lines, engine::Color color) {
    for (const auto& line : lines) {
        engine::Sequence clear = engine::Tweens::Sequence();
        for (int index : line) {
            GridSquare* square = GetGridSquare(index);
            if (square == nullptr) continue;
            square->DeactivateAnimation(color);
            clear.Join(square->HideActiveImageAnimation(newBestInSession));
        }
        for (int index : line) {
            GridSquare* square = GetGridSquare(index);
            if (square == nullptr) continue;
            // A mark left on a freed square would make it count towards the next drop.
            square->Selected = false;
            square->SquareOccupied = false;
            (*_gridStatus)[static_cast<std::size_t>(index)] = false;
        }
    }
}

// Collecting before clearing matters: if a full row were cleared first, a full column crossing it
// would lose a square and no longer count.
int Grid::CheckIfSquaresAreCompleted(std::span<const std::array<int, 10>> data) {
    std::array<GridIndicator::Line, GridIndicator::LINE_COUNT> complete{};
    std::size_t count = 0;
    for (const auto& line : data) {
        bool full = true;
        for (int index : line) {
            const GridSquare* square = GetGridSquare(index);
            full = full && square != nullptr && square->SquareOccupied;
        }
        if (full && count < complete.size()) complete[count++] = line;
    }
    // The upper bound of Range is exclusive, so this yields a valid index. One colour is drawn per
    // call and shared by all the lines cleared together.
    const engine::Color color = defaultCompleteColors[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(defaultCompleteColors.size())))];
    // Only the first count entries are passed on. The rest of the array is zero-filled, and
    // ClearLines would take each such entry as ten times square 0.
    ClearLines(std::span<const GridIndicator::Line>(complete.data(), count), color);
    return static_cast<int>(count);
}

// Tells the listeners whether the dragged piece currently covers enough free squares. With no
// piece selected nothing is raised, so they keep their last answer.
void Grid::OnCheckShapeCanBePlacedOnGridWhenDragging() {
    const int count = CountSelectedFree();
    Shape* piece = shapeStorage ? shapeStorage->GetCurrentSelectedShape() : nullptr;
    if (piece == nullptr) return;
    GameEvents::OnNotifyShapeCanBePlacedToGridSquare.Raise(count == piece->TotalSquareNumber());
}

void Grid::CheckIfCanCompleteLine() {
    const int count = CountSelectedFree();
    Shape* piece = shapeStorage ? shapeStorage->GetCurrentSelectedShape() : nullptr;
    if (piece == nullptr) return;
    // Old marks go before the count is checked, so that moving a piece to a place where it does
    // not fit also removes them.
    HideLinePreview();
    if (count != piece->TotalSquareNumber()) return;
    const GridIndicator::LineList lines = GridIndicator::GetAllLines(rows);
    for (const auto& line : lines) {
        int covered = 0;
        for (int index : line) {
            const GridSquare* square = GetGridSquare(index);
            covered += (square != nullptr && square->IsGridSquareOccupiedOrHovering()) ? 1 : 0;
        }
        // A line is marked when the piece would fill its gaps: seven occupied squares and three
        // hovered ones make ten. Ten also means that every lookup found a square, so the next loop
        // needs no null check.
        if (covered != 10) continue;
        for (int index : line) GetGridSquare(index)->OnShowCanCompleteLineImage(true);
    }
}

void Grid::HideLinePreview() {
    // Every square lies on a line, so this is the whole line list's worth of marks.
    for (const auto& square : _gridSquares) square->OnShowCanCompleteLineImage(false);
}

// --- fit test and game over ---

const std::vector<int>& Grid::GetAllSquaresCombination(int boxColumns, int boxRows) {
    _combinations.clear();
    if (boxColumns < 1 || boxRows < 1 || boxColumns > GridIndicator::COLUMN || boxRows > GridIndicator::ROW) {
        return _combinations;
    }
    int top = 0;
    int left = 0;
    int boxes = 0;
    while (top + boxRows - 1 < GridIndicator::ROW && boxes < MAX_PLACEMENT_BOXES) {
        for (int r = 0; r < boxRows; ++r) {
            for (int c = 0; c < boxColumns; ++c) {
                _combinations.push_back(
                    GridIndicator::lineData[static_cast<std::size_t>(top + r)][static_cast<std::size_t>(left + c)]);
            }
        }
        ++boxes;
        // This is the column just past the box. At width 3 and left 7 it is 10, the right edge, so
        // the next box starts at column 0 one row down. The two tests below describe the same edge
        // and have to change together.
        const int end = left + boxColumns;
        if (end > 9) ++top;
        left = end >= 10 ? 0 : left + 1;
    }
    return _combinations;
}

bool Grid::CheckIfShapeCanBePlaceOnGrid(const Shape& currentShape) {
    // The exact square count is required because the indices from the boxes are used below without
    // a range check.
    if (!currentShape.CurrentShapeData || _gridSquares.size() != GameData::GRID_ENTRIES) return false;
    const ShapeData& shape = *currentShape.CurrentShapeData;
    std::array<int, GameData::GRID_ENTRIES> offsets{};
    std::size_t cells = 0;
    for (int r = 0; r < shape.rows; ++r) {
        for (int c = 0; c < shape.columns; ++c) {
            // Stores each filled cell as its place within a box. A template 3 wide with cells
            // (0,1), (1,0), (1,1) and (1,2) gives 1, 3, 4 and 5, and the same four offsets are
            // then tried in every box.
            if (shape.Cell(r, c) && cells < offsets.size()) offsets[cells++] = r * shape.columns + c;
        }
    }
    const std::vector<int>& boxes = GetAllSquaresCombination(shape.columns, shape.rows);
    const std::size_t boxSize = static_cast<std::size_t>(shape.columns * shape.rows);
    const bool done = TutorialDone();
    bool fits = false;
    // Each pass moves on by one whole box. A template larger than the board has no boxes, so the
    // loop does not run and the piece does not fit.
    for (std::size_t start = 0; start + boxSize <= boxes.size(); start += boxSize) {
        bool boxFits = true;
        for (std::size_t k = 0; k < cells && boxFits; ++k) {
            const GridSquare& square =
                *_gridSquares[static_cast<std::size_t>(boxes[start + static_cast<std::size_t>(offsets[k])])];
            // In the tutorial a piece fits only where the step allows it, so free squares
            // elsewhere do not count.
            boxFits = done ? !square.SquareOccupied : square.TutorialProccessingCanPlace;
        }
        fits = fits || boxFits;
    }
    return fits;
}

// Enables or disables every piece, the held one included, and returns how many shown pieces fit
// and how many do not. A piece with no active square is disabled but counted in neither, so one
// fitting, one blocked and one used piece give {1, 1}.
std::pair<int, int> Grid::CheckValidShape() {
    int fit = 0;
    int unfit = 0;
    if (!shapeStorage) return {0, 0};
    for (const auto& piece : shapeStorage->shapeList) {
        if (!piece) continue;
        const bool shows = piece->IsAnyOfShapeSquareActive();
        if (shows && CheckIfShapeCanBePlaceOnGrid(*piece)) {
            piece->UnSetDisableShape();
            ++fit;
        } else {
            piece->SetDisableShape();
            unfit += shows ? 1 : 0;
        }
    }
    return {fit, unfit};
}

std::string Grid::PositionKey() const {
    std::string key;
    key.reserve(_gridSquares.size() + 64);
    for (const auto& square : _gridSquares) key += square && square->SquareOccupied ? '1' : '0';
    if (!shapeStorage) return key;
    for (const auto& piece : shapeStorage->shapeList) {
        // The separator is written for an empty slot too, so the same template in another slot
        // gives another key: A||B differs from A|B|.
        key += '|';
        if (piece && piece->IsAnyOfShapeSquareActive() && piece->CurrentShapeData) key += piece->CurrentShapeData->name;
    }
    return key;
}

void Grid::OnCheckGameOver() {
    const auto [fit, unfit] = CheckValidShape();
    const bool holdEmpty = frameStorageShape && !frameStorageShape->FrameOccupied;
    // One unfit piece and an empty hold slot: parking it brings a new tray.
    if (fit != 0 || (unfit == 1 && holdEmpty)) {
        // Forgetting the reported position lets the same one be reported again if play later
        // returns to it.
        _gameOverPosition.clear();
        return;
    }
    // The tutorial has no game over, but the piece states have already been refreshed by the test
    // above.
    if (!TutorialDone()) return;
    // A landing that empties the tray tests the new tray twice (the line check, then the tray's
    // delayed test): the second finds the position already reported.
    std::string position = PositionKey();
    if (position == _gameOverPosition) return;
    _gameOverPosition = std::move(position);
    engine::Log::Error("GAME OVER!!");
    RunAnimationGridSquareWhenGameOver();
    GameEvents::GameOver.Raise();
}

// Turning a piece can change whether it fits, so the enabled states are refreshed. Game over is
// not tested here.
void Grid::OnRotateShapeComplete() { CheckValidShape(); }

void Grid::CheckRequestNewShapeWhenLastShapeDragToFrameStorage() {
    // A new tray runs its own delayed test; without one the parking is tested as a landing is,
    // or a board where nothing fits would never end.
    if (CountTrayPiecesRemaining() == 0) {
        GameEvents::RequestNewShapes.Raise();
        CheckValidShape();
        return;
    }
    OnCheckGameOver();
}

// Touches only occupied squares, the same set on which EatBlock later calls ResetActiveImageColor.
void Grid::RunAnimationGridSquareWhenGameOver() {
    engine::Sequence grey = engine::Tweens::Sequence();
    for (const auto& square : _gridSquares) {
        if (square->SquareOccupied) grey.Join(square->ChangeToDisable());
    }
}

// --- the revive clear ---

std::tuple<bool, int, int, int> Grid::GetRandomLine() {
    const bool isRows = engine::Random::Range(0, 2) == 0;
    // Starts 0 .. 10 - N - 1: the tenth row and column are never among the cleared lines.
    const int start = engine::Random::Range(0, 10 - GameData::NUMBER_LINE_EAT_WHEN_REVIVE);
    return {isRows, start, start + 1, start + 2};
}

void Grid::OnRandomEatBlockWhenReviveCompleted() { EatBlock(); }

// Clears three neighbouring rows or columns, full or not, and raises no score for them. It does
// nothing unless the complete board has been built.
void Grid::EatBlock() {
    if (_gridSquares.size() != GameData::GRID_ENTRIES || !_gridStatus) return;
    for (const auto& square : _gridSquares) {
        if (square->SquareOccupied) square->ResetActiveImageColor();
    }
    const engine::Color color = defaultCompleteColors[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(defaultCompleteColors.size())))];
    const auto [isRows, first, second, third] = GetRandomLine();
    const GridIndicator::LineList all = GridIndicator::GetAllLines(rows);
    // The line list holds the columns first and the rows after them, so column 4 is entry 4 and
    // row 4 is entry 10 + 4 = 14.
    const int base = isRows ? GridIndicator::COLUMN : 0;
    std::array<GridIndicator::Line, 3> chosen{};
    const int picks[] = {first, second, third};
    for (std::size_t k = 0; k < chosen.size(); ++k) {
        const int entry = base + picks[k];
        if (entry < 0 || entry >= GridIndicator::LINE_COUNT) return;
        chosen[k] = all[static_cast<std::size_t>(entry)];
    }
    GameEvents::PlaySound.Raise(SOUND_EAT, SoundNames::SOUND_VOLUMN, false);
    ClearLines(chosen, color);
    // Saved at once: the player paid for these lines with a video, and a process killed before
    // the next drop would otherwise bring the dead board back.
    GameManager::SaveGridStatus(_gridStatus);
    // If a piece fits again, this also empties _gameOverPosition, so a later dead end is reported
    // anew.
    OnCheckGameOver();
}

// --- tutorial ---

void Grid::TriggerShowHandTutorial() {
    if (TutorialDone() || !_gridStatus) return;
    const int step = TutorialStep();
    engine::Vec3 sum{};
    int count = 0;
    for (std::size_t i = 0; i < _gridStatus->size() && i < _gridSquares.size(); ++i) {
        if ((*_gridStatus)[i] || !TutorialUtils::PositionCanPlaceShapeInTutotial(step, static_cast<int>(i))) continue;
        const engine::Vec3 p = _gridSquares[i]->node()->position();
        sum += {p.x, p.y, 0};
        ++count;
    }
    // The average of the target squares' positions: x values of 0, 50 and 100 give 50. Without a
    // target square it falls back to the origin, which avoids dividing by zero.
    TUTORIAL_TARGER_POSITION_GRID = count > 0 ? sum * (1.f / static_cast<float>(count)) : engine::Vec3{};
    if (!shapeStorage) return;
    // Only the first piece that has a template gets the hand; the return at the end of the loop
    // body stops there.
    for (const auto& piece : shapeStorage->shapeList) {
        if (!piece || !piece->CurrentShapeData) continue;
        const engine::Vec3 from = piece->node()->position();
        if (step == LAST_TUTORIAL_STEP) {
            if (frameStorageShape) GameEvents::OnShowHand.Raise(from, frameStorageShape->node()->position());
        } else if (step == ROTATE_TUTORIAL_STEP) {
            if (rotateButton) {
                GameEvents::OnPunchHand.Raise(rotateButton->position());
            } else {
                engine::Log::Error("Grid: no rotate button set; the tutorial hand points at the piece");
                GameEvents::OnPunchHand.Raise(from);
            }
        } else {
            GameEvents::OnShowHand.Raise(from, TUTORIAL_TARGER_POSITION_GRID);
        }
        return;
    }
}

void Grid::TutorialNextStep(float waitingTime) {
    // A step ends once: a second ending during the wait (the parked piece dragged out of the
    // hold slot and placed, say) would skip the next step or cut the wait short.
    if (_isTutorialStepEnding) {
        engine::Log::Warning("Grid: the tutorial step is already ending; ignored");
        return;
    }
    // Set before the routine starts, so that a second call during the wait already finds it.
    _isTutorialStepEnding = true;
    StartCoroutine(TutorialNextStepRoutine(waitingTime));
}

engine::Routine Grid::TutorialNextStepRoutine(float waitingTime) {
    GameEvents::OnHideHand.Raise();
    co_await engine::WaitForSeconds(waitingTime);
    // Reset ahead of the early exits below, since a flag left set would block every later step.
    _isTutorialStepEnding = false;
    // The record is read after the wait because it may have been replaced or finished in the
    // meantime.
    GameData* d = Record();
    if (d == nullptr || d->isTutorialDone) co_return;
    d->currentTutorialStep += 1;
    // The steps run from 1 to 5, so ending step 5 makes the number 6 and finishes the tutorial
    // instead of loading another board.
    if (d->currentTutorialStep > LAST_TUTORIAL_STEP) {
        GameManager::DoneTutorial();
        co_return;
    }
    GameEvents::RequestNewShapes.Raise();
    TutorialUtils::GenerateGrid(d->currentTutorialStep);
    TakeRecordGrid();
    RestoreGridSquareState();
    // The hand comes last because its target depends on the new status list and its starting point
    // on the pieces.
    TriggerShowHandTutorial();
}

}  // namespace tenfold
