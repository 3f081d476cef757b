#pragma once
// A piece template: a `columns` x `rows` grid of cells, each holding a square or not. Templates
// are content: the catalogue file (assets/shapes.txt) describes them and they are read-only once
// loaded; pieces, the tray and the hub refer to them by address, so two templates with the same
// cells are still different templates (rotation groups rely on that identity).
//
// Invariant: `board` has `rows` entries and each entry has `columns` cells (its `_size`).
// Row 0 is the top row; cell 0 of a row is its leftmost column.
#include <string>
#include <vector>

#include "engine/Math.h"

namespace tenfold {

class ShapeData {
public:
    class Row {
    public:
        Row() = default;
        explicit Row(int size) { CreateRow(size); }
        void CreateRow(int size);
        void ClearRow();

        std::vector<bool> columns;
        int _size = 0;
    };

    std::string name;  // unique in the catalogue; the saved tray stores pieces by it
    int columns = 0;
    int rows = 0;
    std::vector<Row> board;
    // Tint of the piece's squares and of the board squares it lands on; set with the scene.
    engine::Color color = engine::Color::White();

    // `rows` rows of `columns` empty cells.
    void CreateNewBoard();
    void Clear();

    bool Cell(int row, int column) const { return board[row].columns[column]; }
    int SquareCount() const;
    // Same grid of cells (names and colours aside).
    bool SameCells(const ShapeData& other) const;
    // The clockwise quarter turn: `rows` x `columns`, cell (r, c) of the turn is cell
    // (rows - 1 - c, r) of this one.
    ShapeData RotatedClockwise() const;
};

}  // namespace tenfold
