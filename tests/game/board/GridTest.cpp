// The board in a real headless scene: layout and restore, drops through pointer input, line
// clears and their points, the dead-board test and the revive clear.
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/board/Grid.h"
#include "tests/game/board/BoardTestSupport.h"

namespace tenfold {
namespace {

using testing::SavedGame;
using testing::Squares;

struct GridTest : testing::BoardFixture {};

TEST_F(GridTest, BuildsTheSavedBoardOnAHundredUnitStep) {
    Start({{0, 37, 99}, {"Shape1", std::nullopt, std::nullopt, std::nullopt}});
    ASSERT_EQ(board.grid->GridSquares().size(), 100u);
    const engine::Vec2 origin = scenes::BoardLayout::BOARD_POSITION;
    struct Case {
        int index;
        engine::Vec2 world;
    };
    for (const Case& c : {Case{0, {-450, 450}}, Case{1, {-350, 450}}, Case{10, {-450, 350}}, Case{37, {250, 150}},
                          Case{99, {450, -450}}}) {
        EXPECT_EQ(Square(c.index).node()->position().xy(), origin + c.world) << c.index;
        EXPECT_EQ(Square(c.index).SquareIndex, c.index);
    }
    EXPECT_EQ(Occupied(), (std::vector<int>{0, 37, 99}));
    EXPECT_EQ(board.grid->GridStatus().get(), GameManager::CurrentGameData->gridStatus.get())
        << "the board changes the record's own list";
    // Every square shows the first empty-look sprite; occupied ones show their block over it.
    const GridSquare& occupied = Square(37);
    EXPECT_TRUE(occupied.activeImage->node()->activeSelf());
    EXPECT_TRUE(occupied.normalImage->node()->activeSelf());
    EXPECT_EQ(Square(5).normalImage->sprite, Square(95).normalImage->sprite);
    EXPECT_FALSE(Square(5).activeImage->node()->activeSelf());
}

TEST_F(GridTest, ALandingMarksItsSquaresScoresAndSavesBoardAndTray) {
    Start({{}, {"Shape4", "Shape1", "Shape9.1", std::nullopt}});
    DragTo(0, 2, 3);
    EXPECT_EQ(Occupied(), (std::vector<int>{23, 24, 33, 34}));
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"GetScore(4)", "PlaySound(Move)"}));
    EXPECT_TRUE(recorder->lineScores.empty());
    EXPECT_FALSE(Slot(0).node()->activeSelf());

    const GameData saved = ReadSave();
    std::vector<int> savedSquares;
    for (int i = 0; i < 100; ++i)
        if ((*saved.gridStatus)[static_cast<std::size_t>(i)]) savedSquares.push_back(i);
    EXPECT_EQ(savedSquares, (std::vector<int>{23, 24, 33, 34}));
    EXPECT_EQ(*saved.shapeData, (ShapeNameList{std::nullopt, "Shape1", "Shape9.1", std::nullopt}));
}

TEST_F(GridTest, ADropPartlyOffTheBoardIsRefusedAndFliesHome) {
    Start({{}, {"Shape9.1", "Shape1", "Shape4", std::nullopt}});
    // Five in a row from column 7: three squares over the board, two beyond its right edge.
    DragTo(0, 4, 7);
    EXPECT_EQ(recorder->sounds, (std::vector<std::string>{"MoveBack"}));
    EXPECT_TRUE(recorder->scores.empty());
    EXPECT_TRUE(Occupied().empty());
    Seconds(0.3);
    EXPECT_TRUE(Slot(0).IsOnStartPosition());
    EXPECT_FLOAT_EQ(Slot(0).node()->localScale().x, scenes::BoardLayout::TRAY_SCALE);
    for (int i = 0; i < 100; ++i) ASSERT_FALSE(Square(i).Selected) << i;
    EXPECT_EQ(*ReadSave().shapeData, (ShapeNameList{"Shape9.1", "Shape1", "Shape4", std::nullopt}));
}

TEST_F(GridTest, LineClearsScoreByTheNumberOfLinesAfterTheSquarePoints) {
    struct Case {
        const char* what;
        std::vector<int> occupied;
        const char* piece;
        int row, column;
        std::vector<int> scores;
        std::size_t leftOccupied;
    };
    const Case cases[] = {
        {"no line", {}, "Shape1", 0, 0, {1}, 1},
        {"one row", Squares({9}, {}, {99}), "Shape1", 9, 9, {1, 30}, 0},
        {"two rows", Squares({8, 9}, {}, {89, 99}), "Shape2.2", 8, 9, {2, 50}, 0},
        {"three rows and three columns",
         Squares({0, 1, 2}, {0, 1, 2}, {0, 1, 2, 10, 11, 12, 20, 21, 22}),
         "Shape5",
         0,
         0,
         {9, 500},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start({c.occupied, {c.piece, std::nullopt, std::nullopt, std::nullopt}});
        recorder->Clear();
        DragTo(0, c.row, c.column);
        EXPECT_EQ(recorder->scores, c.scores);
        EXPECT_EQ(Occupied().size(), c.leftOccupied);
        if (c.scores.size() > 1) {
            ASSERT_EQ(recorder->lineScores.size(), 1u);
            EXPECT_EQ(recorder->lineScores[0].second, c.scores[1]);
        } else {
            EXPECT_TRUE(recorder->lineScores.empty());
        }
    }
}

TEST_F(GridTest, ASixLineClearFreesEachCrossingSquareOnceAndEndsEmpty) {
    const std::vector<int> hole = {0, 1, 2, 10, 11, 12, 20, 21, 22};
    Start({Squares({0, 1, 2}, {0, 1, 2}, hole), {"Shape5", std::nullopt, std::nullopt, std::nullopt}});
    DragTo(0, 0, 0);
    // The floating points sit at the centre of the nine dropped squares (square 11).
    ASSERT_EQ(recorder->lineScores.size(), 1u);
    EXPECT_EQ(recorder->lineScores[0].first.xy(), Square(11).node()->position().xy());
    // Free in state at once, still animating: not yet free for a drop.
    for (int i : Squares({0, 1, 2}, {0, 1, 2})) {
        ASSERT_FALSE(Square(i).SquareOccupied) << i;
        ASSERT_FALSE((*board.grid->GridStatus())[static_cast<std::size_t>(i)]) << i;
        ASSERT_TRUE(Square(i).IsDeactivating) << i;
    }
    Seconds(0.7);
    for (int i = 0; i < 100; ++i) {
        ASSERT_FALSE(Square(i).IsDeactivating) << i;
        ASSERT_FALSE(Square(i).animationImage->node()->activeSelf()) << i;
        ASSERT_FALSE(Square(i).activeImage->node()->activeSelf()) << i;
    }
    // The points event is what writes the clear to the record (the score keeper saves); the
    // landing itself saved the placed squares before the clear.
    const GameData saved = ReadSave();
    EXPECT_TRUE((*saved.gridStatus)[0]);
}

// A board where only single squares are free: no piece of two or more squares fits anywhere.
std::vector<int> Checkerboard() {
    std::vector<int> out;
    for (int i = 0; i < 100; ++i)
        if ((i / 10 + i % 10) % 2 == 0) out.push_back(i);
    return out;
}

TEST_F(GridTest, TheGameEndsWhenNoPieceFitsAndTheHoldSlotCannotHelp) {
    struct Case {
        const char* what;
        std::vector<int> occupied;
        std::vector<std::optional<std::string>> tray;
        bool over;
    };
    std::vector<int> fullButCorner = Squares({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {}, {88, 89, 98, 99});
    const Case cases[] = {
        {"three unfit pieces, empty hold", Checkerboard(), {"Shape4", "Shape2.1", "Shape8.1", std::nullopt}, true},
        {"one unfit piece, empty hold", Checkerboard(), {std::nullopt, "Shape4", std::nullopt, std::nullopt}, false},
        {"one unfit piece, hold taken", Checkerboard(), {std::nullopt, "Shape4", std::nullopt, "Shape2.1"}, true},
        {"a dot fits a free square", Checkerboard(), {"Shape4", "Shape1", "Shape4", std::nullopt}, false},
        {"fits only in the last placement box", fullButCorner, {"Shape4", "Shape5", "Shape9.1", std::nullopt}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        // A game closed before the end was noticed comes back as it was: the restore runs the
        // test, or a board that takes nothing could never end.
        Start({c.occupied, c.tray});
        EXPECT_EQ(recorder->gameOvers, c.over ? 1 : 0);
        EXPECT_EQ(log.Contains("GAME OVER!!"), c.over);
    }
}

TEST_F(GridTest, AParkingRunsTheGameOverTestLikeALanding) {
    // Nothing fits and two tray pieces stay after the parking, so no deal follows it.
    Start({Checkerboard(), {"Shape4", "Shape2.1", "Shape8.1", std::nullopt}});
    ASSERT_EQ(recorder->gameOvers, 1);
    recorder->Clear();
    DragToHold(0);
    Seconds(0.5);
    ASSERT_TRUE(board.frameStorageShape->FrameOccupied);
    EXPECT_EQ(recorder->gameOvers, 1);
}

TEST_F(GridTest, EveryDropClearsTheLinePreviewEvenAQuickRelease) {
    // Row 9 lacks only its last square: a dot held over it marks the row; the finger then moves
    // on and lets go before the next drag check.
    struct Case {
        const char* what;
        int row, column;
        std::vector<int> occupiedAfter;
    };
    const Case cases[] = {
        {"landed elsewhere", 0, 0, Squares({9}, {}, {99})},
        {"refused on a taken square", 9, 0, Squares({9}, {}, {99})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start({Squares({9}, {}, {99}), {"Shape1", "Shape1", "Shape4", std::nullopt}});
        Down(Home(0));
        Move(Home(0) + engine::Vec2{40, 40});
        Move(ReleasePoint(Slot(0), 9, 9));
        Frames(5);
        ASSERT_EQ(Marked().size(), 10u) << "the preview marks the row";
        log.Clear();
        const engine::Vec2 release = ReleasePoint(Slot(0), c.row, c.column);
        Move(release);
        Up(release);
        Seconds(0.5);
        std::vector<int> expected = c.occupiedAfter;
        if (c.row == 0) expected.insert(expected.begin(), 0);
        EXPECT_EQ(Occupied(), expected);
        EXPECT_TRUE(Marked().empty());
        EXPECT_FALSE(log.Contains("There is no shape selected!")) << "no drag check outlives the drop";
    }
}

TEST_F(GridTest, GameOverGreysTheOccupiedSquaresAndTheReviveClearUndoesIt) {
    Start({Checkerboard(), {"Shape4", "Shape4", "Shape4", std::nullopt}});
    EXPECT_TRUE(Slot(0).IsShapeInValid()) << "pieces that fit nowhere show the disabled look";
    GameEvents::OnCheckGameOver.Raise();
    Seconds(0.8);
    const engine::Image& block = *Square(0).activeImage;
    EXPECT_EQ(block.color, GridSquare::DISABLE_COLOR);
    EXPECT_EQ(block.DrawColor(1), GridSquare::DISABLE_COLOR) << "a true grey, not a darker hue";

    recorder->Clear();
    GameEvents::OnRandomEatBlockWhenReviveCompleted.Raise();
    EXPECT_EQ(block.color, engine::Color::White());
    EXPECT_EQ(recorder->sounds, (std::vector<std::string>{"Eat1"}));
    EXPECT_TRUE(recorder->scores.empty());
    // Three adjacent rows or columns are now free: a 2 x 2 block fits again.
    EXPECT_FALSE(Slot(0).IsShapeInValid());
    EXPECT_EQ(Occupied().size(), 50u - 15u);
}

TEST_F(GridTest, TheReviveClearTakesThreeAdjacentLinesAndNeverTheTenth) {
    Start({});
    std::set<std::pair<bool, int>> seen;
    for (int i = 0; i < 400; ++i) {
        const auto [rows, a, b, c] = board.grid->GetRandomLine();
        ASSERT_GE(a, 0);
        ASSERT_LE(a, 6);
        ASSERT_EQ(b, a + 1);
        ASSERT_EQ(c, a + 2);
        seen.insert({rows, a});
    }
    EXPECT_EQ(seen.size(), 14u) << "both orientations and every start 0 to 6";

    // On a full board the clear empties exactly three adjacent lines, animation and all.
    Start({Squares({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {}), {"Shape1", std::nullopt, std::nullopt, std::nullopt}});
    GameEvents::OnRandomEatBlockWhenReviveCompleted.Raise();
    const std::vector<int> left = Occupied();
    EXPECT_EQ(left.size(), 70u);
    std::set<int> freeRows, freeColumns;
    for (int i = 0; i < 100; ++i) {
        if (Square(i).SquareOccupied) continue;
        freeRows.insert(i / 10);
        freeColumns.insert(i % 10);
    }
    const std::set<int>& lines = freeRows.size() == 3 ? freeRows : freeColumns;
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(*lines.rbegin() - *lines.begin(), 2);
    EXPECT_LE(*lines.rbegin(), 8);
}

TEST_F(GridTest, ABoardListOfTheWrongLengthIsLoggedAndStartsEmpty) {
    withGameManager = false;
    engine->scenes().LoadSceneNow("Game");
    engine->Tick();
    auto record = std::make_shared<GameData>();
    record->isTutorialDone = true;
    record->gridStatus = std::make_shared<std::vector<bool>>(37, true);
    GameManager::CurrentGameData = record;
    GameEvents::OnGameDataLoaded.Raise();
    Frames(45);
    EXPECT_TRUE(log.Contains("the saved board has 37 squares, expected 100"));
    EXPECT_TRUE(Occupied().empty());
    EXPECT_EQ(record->gridStatus->size(), 100u);
    EXPECT_EQ(board.grid->GridSquares().size(), 100u);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Shown(Slot(i))) << "a fresh tray is dealt";
}

}  // namespace
}  // namespace tenfold
