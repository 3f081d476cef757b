/*
 * Looks up squares, columns and rows in the constant lineData table and keeps no state of its own.
 * A line starts out filled with -1, so an index or row outside the board gives back a blank line
 * instead of unset values.
 */
#include "game/board/GridIndicator.h"

namespace tenfold {

std::pair<int, int> GridIndicator::GetSquarePosition(int square_index) {
    for (int r = 0; r < ROW; ++r) {
        for (int c = 0; c < COLUMN; ++c) {
            if (lineData[r][c] == square_index) return {r, c};
        }
    }
    return {-1, -1};
}

GridIndicator::Line GridIndicator::GetVerticalLine(int square_index) {
    Line line;
    line.fill(-1);
    const int column = GetSquarePosition(square_index).second;
    if (column < 0) return line;
    for (int r = 0; r < ROW; ++r) line[r] = lineData[r][column];
    return line;
}

GridIndicator::Line GridIndicator::GetHorizontalLine(int row) {
    Line line;
    line.fill(-1);
    if (row < 0 || row >= ROW) return line;
    for (int c = 0; c < COLUMN; ++c) line[c] = lineData[row][c];
    return line;
}

GridIndicator::LineList GridIndicator::GetAllLines(int rows) {
    LineList lines;
    // Row entries past the requested count keep this -1: with rows = 3, entries 13 to 19 stay
    // blank.
    for (auto& line : lines) line.fill(-1);
    for (int k = 0; k < COLUMN; ++k) lines[k] = GetVerticalLine(columnIndexes[k]);
    for (int r = 0; r < rows && r < ROW; ++r) lines[COLUMN + r] = GetHorizontalLine(r);
    return lines;
}

}  // namespace tenfold
