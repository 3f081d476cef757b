/*
 * Sizes, clears, counts and compares the cell grid of a template, and builds its quarter turn as a
 * new object that leaves the source untouched.
 */
#include "game/board/ShapeData.h"

namespace tenfold {

void ShapeData::Row::CreateRow(int size) {
    _size = size;
    columns.assign(static_cast<std::size_t>(size), false);
}

void ShapeData::Row::ClearRow() { columns.assign(static_cast<std::size_t>(_size), false); }

void ShapeData::CreateNewBoard() { board.assign(static_cast<std::size_t>(rows), Row(columns)); }

void ShapeData::Clear() {
    for (Row& row : board) row.ClearRow();
}

int ShapeData::SquareCount() const {
    int count = 0;
    for (const Row& row : board) {
        for (bool cell : row.columns) count += cell ? 1 : 0;
    }
    return count;
}

bool ShapeData::SameCells(const ShapeData& other) const {
    if (columns != other.columns || rows != other.rows) return false;
    for (int r = 0; r < rows; ++r) {
        if (board[r].columns != other.board[r].columns) return false;
    }
    return true;
}

ShapeData ShapeData::RotatedClockwise() const {
    ShapeData turned;
    turned.name = name;
    turned.color = color;
    turned.columns = rows;
    turned.rows = columns;
    turned.CreateNewBoard();
    for (int r = 0; r < turned.rows; ++r) {
        // Example: '#.' over '##' has 2 rows, so the turned cell (1, 1) reads Cell(2 - 1 - 1, 1) =
        // Cell(0, 1), which is empty, and the result is '##' over '#.'.
        for (int c = 0; c < turned.columns; ++c) turned.board[r].columns[c] = Cell(rows - 1 - c, r);
    }
    return turned;
}

}  // namespace tenfold
