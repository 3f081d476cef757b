/*
 * Tries the pieces on the board squares and scores the drops that fit. Best calls Fits before
 * Evaluate, and that order must stay: Evaluate writes the piece into a copy of the board without
 * bounds checks. Better compares two scores, and a tie keeps the drop found earlier. Turned and
 * SameCells work on a piece's cells alone, without a board, and no state is kept between calls.
 */
#include "app/AutoplayPlanner.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace app {
namespace {

constexpr int N = AutoplayPlanner::SIZE;

bool Inside(int r, int c) { return r >= 0 && r < N && c >= 0 && c < N; }

// Better = more lines, then fewer holes, then more contacts.
bool Better(const Placement& a, const Placement& b) {
    // Tuples compare left to right, so one line with three holes beats no line with none. Equal
    // scores give false, which lets Best keep the first found.
    return std::make_tuple(a.linesCleared, -a.holes, a.contacts) >
           std::make_tuple(b.linesCleared, -b.holes, b.contacts);
}

}  // namespace

bool AutoplayPlanner::Fits(const std::vector<bool>& occupied, const PieceCells& piece, int row, int column,
                           const std::vector<bool>& closed) {
    for (auto [r, c] : piece.cells) {
        int br = row + r, bc = column + c;
        if (!Inside(br, bc)) return false;
        const auto i = static_cast<std::size_t>(br * N + bc);
        if (occupied[i] || (!closed.empty() && closed[i])) return false;
    }
    // A piece with no cells would pass the loop untested, so it is refused here and Best never
    // picks it.
    return !piece.cells.empty();
}

Placement AutoplayPlanner::Evaluate(const std::vector<bool>& occupied, const PieceCells& piece, int row, int column) {
    // Runs for every candidate square of every piece: stack arrays, no allocation.
    std::array<bool, N * N> board{};
    for (std::size_t i = 0; i < board.size(); ++i) board[i] = occupied[i];
    for (auto [r, c] : piece.cells) board[static_cast<std::size_t>((row + r) * N + column + c)] = true;
    Placement p;
    p.slot = piece.slot;
    p.row = row;
    p.column = column;

    std::array<bool, N * N> cleared{};
    // Full lines are marked now and emptied after the loop, so a square shared by a full row and a
    // full column counts for both: one drop completing both gives linesCleared 2.
    for (int i = 0; i < N; ++i) {
        bool fullRow = true, fullColumn = true;
        for (int j = 0; j < N; ++j) {
            fullRow = fullRow && board[static_cast<std::size_t>(i * N + j)];
            fullColumn = fullColumn && board[static_cast<std::size_t>(j * N + i)];
        }
        if (fullRow) {
            ++p.linesCleared;
            for (int j = 0; j < N; ++j) cleared[static_cast<std::size_t>(i * N + j)] = true;
        }
        if (fullColumn) {
            ++p.linesCleared;
            for (int j = 0; j < N; ++j) cleared[static_cast<std::size_t>(j * N + i)] = true;
        }
    }
    for (std::size_t i = 0; i < board.size(); ++i) {
        if (cleared[i]) board[i] = false;
    }

    auto filled = [&board](int r, int c) { return !Inside(r, c) || board[static_cast<std::size_t>(r * N + c)]; };
    static constexpr int STEPS[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (int r = 0; r < N; ++r) {
        for (int c = 0; c < N; ++c) {
            if (filled(r, c)) continue;
            bool enclosed = true;
            for (const auto& s : STEPS) enclosed = enclosed && filled(r + s[0], c + s[1]);
            if (enclosed) ++p.holes;
        }
    }
    // Contacts use the board before the drop: the piece's own squares do not count, while squares
    // about to clear do. A single square in the corner of an empty board scores 2, for the two
    // edges.
    for (auto [r, c] : piece.cells) {
        for (const auto& s : STEPS) {
            int nr = row + r + s[0], nc = column + c + s[1];
            if (!Inside(nr, nc) || occupied[static_cast<std::size_t>(nr * N + nc)]) ++p.contacts;
        }
    }
    return p;
}

std::optional<Placement> AutoplayPlanner::Best(const std::vector<bool>& occupied, const std::vector<PieceCells>& pieces,
                                               const std::vector<bool>& closed) {
    std::optional<Placement> best;
    for (const PieceCells& piece : pieces) {
        for (int row = 0; row < N; ++row) {
            for (int column = 0; column < N; ++column) {
                if (!Fits(occupied, piece, row, column, closed)) continue;
                Placement p = Evaluate(occupied, piece, row, column);
                if (!best || Better(p, *best)) best = p;
            }
        }
    }
    return best;
}

PieceCells AutoplayPlanner::Turned(const PieceCells& piece) {
    int rows = 0;
    for (auto [r, c] : piece.cells) rows = std::max(rows, r + 1);
    PieceCells turned{piece.slot, {}};
    // Cell (r, c) of a clockwise turn of an R-row piece comes from (R - 1 - c, r): so (r, c) goes to (c, R - 1 - r).
    for (auto [r, c] : piece.cells) turned.cells.emplace_back(c, rows - 1 - r);
    // A piece with an empty first column turns into one with an empty first row; the shift brings
    // it back to row 0.
    int minRow = N, minColumn = N;
    for (auto [r, c] : turned.cells) {
        minRow = std::min(minRow, r);
        minColumn = std::min(minColumn, c);
    }
    for (auto& [r, c] : turned.cells) {
        r -= minRow;
        c -= minColumn;
    }
    std::sort(turned.cells.begin(), turned.cells.end());
    return turned;
}

// Sorts copies, so the arguments keep their order. The slot is ignored, but offsets count: the
// same shape one column over is not equal.
bool AutoplayPlanner::SameCells(const PieceCells& a, const PieceCells& b) {
    auto x = a.cells, y = b.cells;
    std::sort(x.begin(), x.end());
    std::sort(y.begin(), y.end());
    return x == y;
}

// Stops at the first fit. With no pieces the answer is true.
bool AutoplayPlanner::Stuck(const std::vector<bool>& occupied, const std::vector<PieceCells>& pieces) {
    for (const PieceCells& piece : pieces) {
        for (int row = 0; row < N; ++row) {
            for (int column = 0; column < N; ++column) {
                if (Fits(occupied, piece, row, column)) return false;
            }
        }
    }
    return true;
}

}  // namespace app
