/*
 * Builds the tutorial's boards and trays by rule instead of from stored tables. The two writers
 * fill the current record from IsOccupiedAtStep and ShapeNameAtStep, while
 * PositionCanPlaceShapeInTutotial answers separately and reads no record. A change to a step's
 * free squares therefore has to be made both in the occupancy rule and in the placement rule.
 */
#include "game/board/TutorialUtils.h"

#include "game/state/GameData.h"
#include "game/state/GameManager.h"

namespace tenfold {
namespace {

// Also used for columns, since the middle band has the same indices both ways.
bool InRows45(int row) { return row == 4 || row == 5; }

}  // namespace

bool TutorialUtils::IsOccupiedAtStep(int currentTutorialStep, int i) {
    // Squares are numbered row by row: 47 is row 4, column 7, which is occupied at step 1 and free
    // at step 2.
    const int row = i / GameData::COLUMN;
    const int column = i % GameData::COLUMN;
    const bool inRows = InRows45(row);
    const bool inColumns = InRows45(column);
    switch (currentTutorialStep) {
        case 1: return inRows && !inColumns;
        case 2: return inColumns && !inRows;
        // True in exactly one band: square 44 lies in both and stays free, 40 lies in the row band
        // alone and is occupied.
        case 3: return inRows != inColumns;
        case 4: return column >= 3 && column <= 6 && row != 4;
        case 5: return !inRows && !inColumns;
        default: return false;
    }
}

std::optional<std::string> TutorialUtils::ShapeNameAtStep(int currentTutorialStep) {
    switch (currentTutorialStep) {
        case 1:
        case 2:
        case 3: return "Shape4";
        case 4: return "Shape8.1";
        case 5: return "Shape5";
        default: return std::nullopt;
    }
}

void TutorialUtils::GenerateGrid(int currentTutorialStep) {
    if (currentTutorialStep < 1 || currentTutorialStep > LAST_STEP || !GameManager::CurrentGameData) return;
    // A reference to the record's own pointer, so a list created here is stored in the record.
    auto& grid = GameManager::CurrentGameData->gridStatus;
    if (!grid) grid = std::make_shared<std::vector<bool>>();
    grid->resize(GameData::GRID_ENTRIES);
    for (std::size_t i = 0; i < GameData::GRID_ENTRIES; ++i) {
        (*grid)[i] = IsOccupiedAtStep(currentTutorialStep, static_cast<int>(i));
    }
}

void TutorialUtils::GenerateShapeData(int currentTutorialStep) {
    if (currentTutorialStep < 1 || currentTutorialStep > LAST_STEP || !GameManager::CurrentGameData) return;
    auto& shapes = GameManager::CurrentGameData->shapeData;
    if (!shapes) shapes = std::make_shared<ShapeNameList>();
    // Clears the names of an earlier step first. With entry 1 then filled, the list is no longer
    // four nones and so counts as a saved tray.
    shapes->assign(GameData::SHAPE_ENTRIES, std::nullopt);
    (*shapes)[1] = ShapeNameAtStep(currentTutorialStep);
}

bool TutorialUtils::PositionCanPlaceShapeInTutotial(int currentTutorialStep, int i) {
    switch (currentTutorialStep) {
        case 1:
        case 2:
        case 3: return i == 44 || i == 45 || i == 54 || i == 55;
        case 4: return i >= 43 && i <= 46;
        default: return true;
    }
}

}  // namespace tenfold
