// Pieces in a real headless scene: building from templates, following the finger, and quarter
// turns in rotate mode, all through pointer input.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/board/Shape.h"
#include "game/board/ShapeSquare.h"
#include "tests/game/board/BoardTestSupport.h"

namespace tenfold {
namespace {

struct ShapeTest : testing::BoardFixture {
    std::vector<engine::Vec2> ShownSquarePositions(const Shape& piece) const {
        std::vector<engine::Vec2> out;
        for (const auto& square : piece.Squares())
            if (square->activeSelf()) out.push_back(square->localPosition().xy());
        return out;
    }
    // A tap in rotate mode, then time for the turn and the repeat filter.
    void TurnTap(int slot) {
        Tap(Home(slot));
        Seconds(0.25);
    }
};

TEST_F(ShapeTest, SquaresAreCentredOnThePieceAndThePoolOnlyGrows) {
    Start({{}, {"Shape7.1", "Shape1", "Shape3.1", std::nullopt}});
    EXPECT_EQ(ShownSquarePositions(Slot(1)), (std::vector<engine::Vec2>{{0, 0}}));
    EXPECT_EQ(ShownSquarePositions(Slot(2)), (std::vector<engine::Vec2>{{-100, 0}, {0, 0}, {100, 0}}));
    EXPECT_EQ(ShownSquarePositions(Slot(0)),
              (std::vector<engine::Vec2>{{-100, 100}, {-100, 0}, {-100, -100}, {0, -100}, {100, -100}}));
    EXPECT_EQ(Slot(0).TotalSquareNumber(), 5);
    EXPECT_EQ(Slot(0).Squares().size(), 6u);

    const auto domino = board.shapeStorage->GetShapeDataByName("Shape2.1");
    Slot(0).RequestNewShape(domino, false, nullptr, nullptr);
    EXPECT_EQ(Slot(0).Squares().size(), 6u);
    EXPECT_EQ(ShownSquarePositions(Slot(0)), (std::vector<engine::Vec2>{{-50, 0}, {50, 0}}));
    EXPECT_EQ(Slot(0).TotalSquareNumber(), 2);
}

TEST_F(ShapeTest, APressedPieceFloatsAboveTheFingerAtFullSize) {
    Start({{}, {"Shape4", "Shape1", "Shape1", std::nullopt}});
    const engine::Vec2 finger = Home(0);
    Down(finger);
    const engine::Vec2 lift{0, scenes::BoardLayout::FLOAT_ABOVE_FINGER};
    EXPECT_EQ(Slot(0).node()->position().xy(), finger + lift) << "the piece jumps under the finger at the touch";
    const engine::Vec2 later{-200, -300};
    Move(finger + engine::Vec2{30, 30});
    Move(later);
    Seconds(0.2);
    EXPECT_EQ(Slot(0).node()->position().xy(), later + lift);
    EXPECT_FLOAT_EQ(Slot(0).node()->localScale().x, scenes::BoardLayout::HELD_SCALE);
    EXPECT_EQ(Slot(0).node()->parent()->children().back().get(), Slot(0).node()) << "drawn above its siblings";
    for (const auto& square : Slot(0).Squares()) {
        if (!square->activeSelf()) continue;
        EXPECT_TRUE(square->GetComponent<ShapeSquare>()->draggingImage->node()->parent()->activeSelf());
    }
    Up(later);
}

TEST_F(ShapeTest, ATapInRotateModeTurnsThePieceThroughItsGroup) {
    Start({{}, {"Shape7.1", "Shape4", "Shape1", std::nullopt}});
    board.shapeStorage->OnClickRotateButton(true);
    const char* cycle[] = {"Shape7.2", "Shape7.3", "Shape7.4", "Shape7.1"};
    for (int turn = 0; turn < 4; ++turn) {
        TurnTap(0);
        EXPECT_EQ(NameOf(Slot(0)), cycle[turn]);
        EXPECT_NEAR(std::fmod(Slot(0).node()->localRotation() + 3600, 360), std::fmod(3600 - 90.f * (turn + 1), 360),
                    1e-3);
        for (const auto& square : Slot(0).Squares())
            ASSERT_NEAR(std::fmod(square->worldRotation() + 3600, 360), 0, 1e-3) << "images stay upright";
    }
    // A lone template turns on screen and keeps its template.
    TurnTap(1);
    EXPECT_EQ(NameOf(Slot(1)), "Shape4");
    EXPECT_NEAR(Slot(1).node()->localRotation(), -90, 1e-3);
}

TEST_F(ShapeTest, TheFirstTapOnANewlyDealtPieceIsSwallowed) {
    Start({{}, {"Shape1", std::nullopt, std::nullopt, std::nullopt}});
    DragTo(0, 0, 0);  // the last tray piece lands: a new tray is dealt
    Seconds(0.7);
    board.shapeStorage->OnClickRotateButton(true);
    TurnTap(1);
    EXPECT_EQ(Slot(1).node()->localRotation(), 0);
    TurnTap(1);
    EXPECT_NEAR(Slot(1).node()->localRotation(), -90, 1e-3);
}

TEST_F(ShapeTest, PlacingATurnedPieceUsesUpOneRotationAndAFullTurnIsFree) {
    Start({{}, {"Shape8.1", "Shape7.1", "Shape1", std::nullopt}});
    board.shapeStorage->OnClickRotateButton(true);
    TurnTap(0);
    ASSERT_EQ(NameOf(Slot(0)), "Shape8.2");
    DragTo(0, 0, 0);
    EXPECT_EQ(Occupied(), (std::vector<int>{0, 1, 2, 3})) << "the turned squares land where the turned template says";
    EXPECT_EQ(recorder->keysRemoved, (std::vector<int>{1}));
    EXPECT_TRUE(log.Contains("AAA -keys"));

    recorder->Clear();
    for (int i = 0; i < 4; ++i) TurnTap(1);
    ASSERT_EQ(NameOf(Slot(1)), "Shape7.1");
    DragTo(1, 5, 0);
    EXPECT_EQ(Occupied().size(), 9u);
    EXPECT_TRUE(recorder->keysRemoved.empty());
}

TEST_F(ShapeTest, ATapAfterADragThatFlewHomeStillTurnsThePiece) {
    Start({{}, {"Shape2.1", "Shape1", "Shape1", std::nullopt}});
    board.shapeStorage->OnClickRotateButton(true);
    Drag(Home(0), {-300, -880});  // released over the tray: refused, flies home
    Seconds(0.4);
    ASSERT_TRUE(Slot(0).IsOnStartPosition());
    ASSERT_EQ(recorder->sounds, (std::vector<std::string>{"MoveBack"}));
    log.Clear();
    TurnTap(0);
    EXPECT_EQ(NameOf(Slot(0)), "Shape2.2");
    EXPECT_FALSE(log.Contains("There is no shape selected!")) << "the tap is no drop";
}

TEST_F(ShapeTest, AReleaseTestsADropOnlyWhenItsGesturePickedThePieceUp) {
    // The last tray piece parks (a new tray follows); a tap on it while it parks is ignored and
    // must not park it a second time, taking the new piece of its slot into the hold.
    Start({{}, {"Shape4", std::nullopt, std::nullopt, std::nullopt}});
    DragToHold(0);
    Frames(3);
    ASSERT_FALSE(Slot(0).IsOnStartPosition()) << "still on its way to the hold frame";
    Tap(Slot(0).node()->position().xy());
    Seconds(1);
    EXPECT_EQ(NameOf(Slot(3)), "Shape4");
    EXPECT_TRUE(board.frameStorageShape->FrameOccupied);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Shown(Slot(i))) << i;
        EXPECT_TRUE(Slot(i).IsOnStartPosition()) << i;
    }
    EXPECT_EQ(*ReadSave().shapeData, (ShapeNameList{NameOf(Slot(0)), NameOf(Slot(1)), NameOf(Slot(2)), "Shape4"}));

    // A press on a piece still growing after a deal is ignored: dragging on does not carry it
    // onto the board, and the release drops nothing.
    Start({{}, {"Shape1", std::nullopt, std::nullopt, std::nullopt}});
    DragTo(0, 0, 0);
    ASSERT_TRUE(engine::Tweens::IsTweening(Slot(1).node())) << "the new tray grows";
    recorder->Clear();
    const std::string dealt = NameOf(Slot(1));
    Drag(Home(1), ReleasePoint(Slot(1), 5, 5), 3);
    Seconds(1);
    EXPECT_EQ(Occupied(), (std::vector<int>{0}));
    EXPECT_TRUE(recorder->sounds.empty());
    EXPECT_TRUE(Slot(1).IsOnStartPosition());
    EXPECT_EQ(NameOf(Slot(1)), dealt);
    EXPECT_FLOAT_EQ(Slot(1).node()->localScale().x, ShapeStorage::GROW_SCALE);
}

TEST_F(ShapeTest, GrabbingAPieceTakesItOutOfItsFlyHome) {
    struct Case {
        const char* what;
        int slot;
    };
    // A refused drop sends every piece home; the refused piece is caught mid-flight, or another
    // piece is taken from the tray while its (standing) fly-home runs (the far slot: the flying
    // piece's touch area, at nearly full size, covers the middle one).
    for (const Case& c : {Case{"the refused piece", 0}, Case{"another piece", 2}}) {
        SCOPED_TRACE(c.what);
        Start({{}, {"Shape4", "Shape2.1", "Shape1", std::nullopt}});
        Drag(Home(0), {-300, -880});
        ASSERT_EQ(recorder->sounds, (std::vector<std::string>{"MoveBack"}));
        Frames(2);
        ASSERT_TRUE(engine::Tweens::IsTweening(Slot(c.slot).node()));
        recorder->Clear();
        const engine::Vec2 from = Slot(c.slot).node()->position().xy();
        const engine::Vec2 to = ReleasePoint(Slot(c.slot), 3, 3);
        const engine::Vec2 lift{0, scenes::BoardLayout::FLOAT_ABOVE_FINGER};
        Down(from);
        Move(from + engine::Vec2{30, 30});
        Move(to);
        EXPECT_EQ(Slot(c.slot).node()->position().xy(), to + lift) << "follows the finger at once";
        Frames(5);
        EXPECT_EQ(Slot(c.slot).node()->position().xy(), to + lift) << "the fly-home no longer holds it";
        EXPECT_FLOAT_EQ(Slot(c.slot).node()->localScale().x, scenes::BoardLayout::HELD_SCALE);
        Up(to);
        EXPECT_EQ(recorder->sounds, (std::vector<std::string>{"Move"}));
        EXPECT_FALSE(Slot(c.slot).node()->activeSelf());
        Seconds(0.5);
        EXPECT_EQ(Occupied(), c.slot == 0 ? (std::vector<int>{33, 34, 43, 44}) : (std::vector<int>{33}));
        const Shape& other = Slot(2 - c.slot);
        EXPECT_TRUE(Shown(other) && other.IsOnStartPosition()) << "the other piece is home";
    }
}

TEST_F(ShapeTest, LeavingRotateModeReturnsEveryPieceToItsDealtTemplate) {
    Start({{}, {"Shape6.1", "Shape1", "Shape1", "Shape9.1"}});
    board.shapeStorage->OnClickRotateButton(true);
    TurnTap(0);
    TurnTap(3);
    ASSERT_EQ(NameOf(Slot(0)), "Shape6.2");
    ASSERT_EQ(NameOf(Slot(3)), "Shape9.2");
    board.shapeStorage->OnClickRotateButton(false);
    EXPECT_EQ(NameOf(Slot(0)), "Shape6.1");
    EXPECT_EQ(NameOf(Slot(3)), "Shape9.1");
    EXPECT_EQ(Slot(3).node()->localRotation(), 0);
    EXPECT_EQ(ShownSquarePositions(Slot(3)).front(), (engine::Vec2{-200, 0}));
}

}  // namespace
}  // namespace tenfold
