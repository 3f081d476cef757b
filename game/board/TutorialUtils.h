#pragma once
// The tutorial's fixed content, by step (1 to 5): the board each step starts from, the one piece
// it deals (always into the second tray slot), and the squares that piece may cover.
//
//   step  occupied squares                                           piece      allowed squares
//   1     rows 4 and 5, except columns 4 and 5 (16)                  Shape4     44 45 54 55
//   2     columns 4 and 5, except rows 4 and 5 (16)                  Shape4     44 45 54 55
//   3     rows 4, 5 and columns 4, 5, except where they cross (32)   Shape4     44 45 54 55
//   4     columns 3 to 6, except row 4 (36)                          Shape8.1   43 44 45 46
//   5     every square outside rows 4, 5 and columns 4, 5 (64)       Shape5     all
//
// Each piece, once placed (turned first at step 4), completes every line of its board.
// A step outside 1 to 5 writes nothing.
#include <optional>
#include <string>

namespace tenfold {

class TutorialUtils {
public:
    static constexpr int LAST_STEP = 5;

    // Writes the step's board into all 100 entries of the record's gridStatus, in place.
    static void GenerateGrid(int currentTutorialStep);
    // Writes the step's tray into the record's shapeData: entry 1 the step's template name,
    // entries 0, 2 and 3 none.
    static void GenerateShapeData(int currentTutorialStep);
    // Whether square i may be covered at this step (every square at step 5 and any other value).
    static bool PositionCanPlaceShapeInTutotial(int currentTutorialStep, int i);

    // The table rows themselves, for the two writers above.
    static bool IsOccupiedAtStep(int currentTutorialStep, int i);
    static std::optional<std::string> ShapeNameAtStep(int currentTutorialStep);
};

}  // namespace tenfold
