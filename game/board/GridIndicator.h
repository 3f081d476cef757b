#pragma once
// The board's index tables. Squares are numbered row x 10 + column, row 0 at the top and column
// 0 at the left; the saved board (GameData.gridStatus) uses the same order.
//
// The line list: wherever the board needs all of its lines it takes the 10 columns first (each
// top to bottom, entry k = column k) and then the 10 rows (each left to right, entry 10 + r =
// row r). The revive clear relies on that order.
#include <array>
#include <utility>

#include "engine/Component.h"

namespace tenfold {

class GridIndicator : public engine::Component {
public:
    static constexpr int ROW = 10;
    static constexpr int COLUMN = 10;
    static constexpr int LINE_COUNT = ROW + COLUMN;

    using Line = std::array<int, 10>;
    using LineList = std::array<Line, LINE_COUNT>;

    // lineData[r][c] = r x 10 + c.
    static constexpr std::array<std::array<int, COLUMN>, ROW> lineData = [] {
        std::array<std::array<int, COLUMN>, ROW> table{};
        for (int r = 0; r < ROW; ++r) {
            for (int c = 0; c < COLUMN; ++c) table[r][c] = r * COLUMN + c;
        }
        return table;
    }();
    // One square of each column, in column order (the top row).
    static constexpr std::array<int, COLUMN> columnIndexes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

    // (row, column) of the square, or (-1, -1) for an index outside 0..99.
    static std::pair<int, int> GetSquarePosition(int square_index);
    // The column holding the square, top to bottom; every entry -1 for an index outside 0..99.
    static Line GetVerticalLine(int square_index);
    // That row, left to right; every entry -1 for a row outside 0..9.
    static Line GetHorizontalLine(int row);
    // The 20 lines in line-list order (columns, then rows 0..rows-1).
    static LineList GetAllLines(int rows = ROW);
};

}  // namespace tenfold
