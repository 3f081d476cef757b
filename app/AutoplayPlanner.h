#pragma once
// The autoplay bot's choice of move: which tray piece goes where. Pure logic over the board's
// occupancy and the pieces' cells, so it is tested apart from the scene.
//
// Heuristic: the placement that clears the most lines; among those, the one leaving the fewest
// isolated holes (empty squares whose four neighbours are all occupied or off the board); then
// the one touching the most occupied squares and edges (keeps the board compact); then the
// first found (slots in order, rows top to bottom, columns left to right), so a seeded run is
// repeatable.
#include <optional>
#include <utility>
#include <vector>

namespace app {

struct PieceCells {
    int slot = -1;                           // tray slot 0..2 (3 = hold slot)
    std::vector<std::pair<int, int>> cells;  // (row, column) inside the piece, row 0 on top
};

struct Placement {
    int slot = -1;
    int turns = 0;   // clockwise quarter turns to make before the drop
    int row = 0;     // board row of the piece's row 0
    int column = 0;  // board column of the piece's column 0
    int linesCleared = 0;
    int holes = 0;
    int contacts = 0;
};

class AutoplayPlanner {
public:
    static constexpr int SIZE = 10;

    // occupied: 100 flags, index row * 10 + column. closed (empty, or 100 flags): squares that are
    // empty but take no piece yet (still clearing); they count as empty for lines and holes.
    static bool Fits(const std::vector<bool>& occupied, const PieceCells& piece, int row, int column,
                     const std::vector<bool>& closed = {});
    static std::optional<Placement> Best(const std::vector<bool>& occupied, const std::vector<PieceCells>& pieces,
                                         const std::vector<bool>& closed = {});
    // True when no piece fits anywhere.
    static bool Stuck(const std::vector<bool>& occupied, const std::vector<PieceCells>& pieces);
    // The piece after a clockwise quarter turn, its cells moved back to row 0 and column 0.
    static PieceCells Turned(const PieceCells& piece);
    // Same cells, whatever their order.
    static bool SameCells(const PieceCells& a, const PieceCells& b);

private:
    static Placement Evaluate(const std::vector<bool>& occupied, const PieceCells& piece, int row, int column);
};

}  // namespace app
