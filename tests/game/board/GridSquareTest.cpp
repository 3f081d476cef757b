// Board squares under a held piece, through pointer input: the placement preview, the
// line-will-complete highlight, and occupied squares that a piece passes over.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/board/GridSquare.h"
#include "tests/game/board/BoardTestSupport.h"

namespace tenfold {
namespace {

struct GridSquareTest : testing::BoardFixture {
    bool Hover(int i) const { return Square(i).hoverImage->node()->activeSelf(); }
    bool LinePreview(int i) const { return Square(i).canCompleteLineImage->node()->activeSelf(); }
    void HoldAt(int slot, int row, int column) {
        const engine::Vec2 from = Home(slot);
        const engine::Vec2 to = ReleasePoint(Slot(slot), row, column);
        Down(from);
        for (int i = 1; i <= 6; ++i) Move(from + (to - from) * (static_cast<float>(i) / 6.f));
        Frames(8);
    }
    void MoveHeldTo(int slot, int row, int column) {
        Move(ReleasePoint(Slot(slot), row, column));
        Frames(8);
    }
};

TEST_F(GridSquareTest, AFittingHeldPiecePreviewsItsSquaresAndTheLineItWouldComplete) {
    Start({testing::Squares({9}, {}, {98, 99}), {"Shape2.1", "Shape1", "Shape1", std::nullopt}});
    HoldAt(0, 9, 8);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(Hover(i), i == 98 || i == 99) << i;
        ASSERT_EQ(LinePreview(i), i >= 90) << i;
    }

    // Over occupied squares: nothing fits, nothing is previewed, and their look is untouched.
    MoveHeldTo(0, 9, 0);
    for (int i = 0; i < 100; ++i) {
        ASSERT_FALSE(Hover(i)) << i;
        ASSERT_FALSE(LinePreview(i)) << i;
    }
    for (int i : {90, 91}) {
        EXPECT_TRUE(Square(i).activeImage->node()->activeSelf());
        EXPECT_TRUE(Square(i).SquareOccupied);
    }

    // Straight back to the fitting place, one step, and rest: both previews follow.
    MoveHeldTo(0, 9, 8);
    EXPECT_TRUE(Hover(98) && Hover(99));
    EXPECT_TRUE(LinePreview(90) && LinePreview(99));

    // Half over the board's edge: one square would land, so nothing is previewed either.
    MoveHeldTo(0, 5, 9);
    EXPECT_FALSE(Hover(59));
    Up(ReleasePoint(Slot(0), 5, 9));
    EXPECT_EQ(recorder->sounds, (std::vector<std::string>{"MoveBack"}));
}

TEST_F(GridSquareTest, SquaresIgnoreHeldPiecesWhileAPopupShows) {
    Start({{}, {"Shape1", "Shape1", "Shape1", std::nullopt}});
    GameEvents::OnPopupShow.Raise(true);
    DragTo(0, 4, 4);
    EXPECT_TRUE(Occupied().empty());
    EXPECT_EQ(recorder->sounds, (std::vector<std::string>{"MoveBack"}));
    GameEvents::OnPopupShow.Raise(false);
    Seconds(0.5);
    DragTo(0, 4, 4);
    EXPECT_EQ(Occupied(), (std::vector<int>{44}));
}

}  // namespace
}  // namespace tenfold
