#include <string>

#include <gtest/gtest.h>

#include "app/AutoplayPlanner.h"

using app::AutoplayPlanner;
using app::PieceCells;

namespace {

// Board rows written as text: '#' occupied, '.' free.
std::vector<bool> Board(const std::vector<std::string>& rows) {
    std::vector<bool> b(100, false);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) b[r * 10 + c] = rows[r][c] == '#';
    }
    return b;
}

const PieceCells DOT{0, {{0, 0}}};
const PieceCells BAR3{1, {{0, 0}, {0, 1}, {0, 2}}};
const PieceCells SQUARE{2, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}};

TEST(AutoplayPlanner, PrefersClearingLinesThenFewerHoles) {
    auto board = Board({"#######...", "#########."});
    auto best = AutoplayPlanner::Best(board, {DOT, BAR3});
    ASSERT_TRUE(best);
    EXPECT_EQ(best->slot, 1);  // the bar finishes row 0
    EXPECT_EQ(best->row, 0);
    EXPECT_EQ(best->column, 7);
    EXPECT_EQ(best->linesCleared, 1);

    // No line possible: the dot fills the pocket instead of leaving a hole next to it.
    auto pocket = Board({"#.#", "..."});
    best = AutoplayPlanner::Best(pocket, {DOT});
    ASSERT_TRUE(best);
    EXPECT_EQ(best->holes, 0);
    EXPECT_EQ(best->row * 10 + best->column, 1);
}

TEST(AutoplayPlanner, ClearingSquaresTakeNoPieceAndCompleteNoLine) {
    // Row 0 is still clearing (closed, empty); row 1 needs the bar at columns 7-9 to complete.
    auto board = Board({"..........", "#######..."});
    auto closed = Board({"##########"});
    auto best = AutoplayPlanner::Best(board, {BAR3}, closed);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->row * 10 + best->column, 17);
    EXPECT_EQ(best->linesCleared, 1);
    EXPECT_FALSE(AutoplayPlanner::Fits(board, BAR3, 0, 0, closed));
    // Counted as filled, clearing squares would make a bar beside them look like it completes row 0.
    auto empty = Board({});
    EXPECT_EQ(AutoplayPlanner::Best(empty, {BAR3}, Board({"#######..."}))->linesCleared, 0);
}

TEST(AutoplayPlanner, FitsRespectsEdgesAndOccupiedSquares) {
    auto board = Board({"..........", ".#........"});
    EXPECT_TRUE(AutoplayPlanner::Fits(board, SQUARE, 8, 8));
    EXPECT_FALSE(AutoplayPlanner::Fits(board, SQUARE, 9, 8));  // off the bottom
    EXPECT_FALSE(AutoplayPlanner::Fits(board, SQUARE, 0, 9));  // off the right
    EXPECT_FALSE(AutoplayPlanner::Fits(board, SQUARE, 0, 0));  // covers (1, 1)
    std::vector<bool> full(100, true);
    EXPECT_TRUE(AutoplayPlanner::Stuck(full, {DOT, SQUARE}));
    EXPECT_FALSE(AutoplayPlanner::Best(full, {DOT}).has_value());
}

TEST(AutoplayPlanner, AQuarterTurnOfALineStandsItUp) {
    const PieceCells row4{0, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}};
    const PieceCells column4{0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}};
    const PieceCells corner{0, {{0, 0}, {1, 0}, {1, 1}}};  // #. / ##
    EXPECT_TRUE(AutoplayPlanner::SameCells(AutoplayPlanner::Turned(row4), column4));
    EXPECT_TRUE(AutoplayPlanner::SameCells(AutoplayPlanner::Turned(column4), row4));
    PieceCells full = corner;
    for (int i = 0; i < 4; ++i) full = AutoplayPlanner::Turned(full);
    EXPECT_TRUE(AutoplayPlanner::SameCells(full, corner));
    EXPECT_TRUE(AutoplayPlanner::SameCells(AutoplayPlanner::Turned(corner), PieceCells{0, {{0, 0}, {0, 1}, {1, 0}}}));
}

}  // namespace
