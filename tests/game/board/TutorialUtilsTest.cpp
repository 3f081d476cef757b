// The tutorial's fixed boards, pieces and allowed squares.
#include <gtest/gtest.h>

#include "game/board/TutorialUtils.h"
#include "game/state/GameData.h"
#include "game/state/GameManager.h"

namespace tenfold {
namespace {

// Checks what TutorialUtils writes into the current game record for each step and which squares it
// allows. The functions work on the static GameManager::CurrentGameData, so a test gets a fresh
// record before it runs and drops it afterwards. Squares are numbered row * 10 + column.
struct TutorialUtilsTest : ::testing::Test {
    void SetUp() override { GameManager::CurrentGameData = std::make_shared<GameData>(); }
    void TearDown() override { GameManager::CurrentGameData.reset(); }
    GameData& record() { return *GameManager::CurrentGameData; }
};

TEST_F(TutorialUtilsTest, EachStepWritesItsBoardAndPiece) {
    struct Case {
        int step;
        int occupied;
        std::vector<int> someOccupied, someFree;
        const char* piece;
        std::vector<int> allowed;
    };
    // Step 3 fills two rows and two columns around the hole: 20 + 20 - 4 shared - 4 more would be
    // too few, since the shared four are the hole, so 36 - 4 = 32.
    const Case cases[] = {
        {1, 16, {40, 49, 53, 56}, {44, 45, 54, 55, 4}, "Shape4", {44, 45, 54, 55}},
        {2, 16, {4, 95, 35, 65}, {44, 45, 54, 55, 40}, "Shape4", {44, 45, 54, 55}},
        {3, 32, {40, 59, 4, 95}, {44, 45, 54, 55, 0}, "Shape4", {44, 45, 54, 55}},
        {4, 36, {3, 96, 33, 56}, {43, 44, 45, 46, 2, 7}, "Shape8.1", {43, 44, 45, 46}},
        {5, 64, {0, 99, 33, 66}, {44, 4, 40, 95}, "Shape5", {}},
    };
    // The record is kept between steps, so each board must also clear the last one: step 1 fills
    // square 40 and step 2 needs it free.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        TutorialUtils::GenerateGrid(c.step);
        TutorialUtils::GenerateShapeData(c.step);
        const std::vector<bool>& grid = *record().gridStatus;
        EXPECT_EQ(std::count(grid.begin(), grid.end(), true), c.occupied);
        for (int i : c.someOccupied) EXPECT_TRUE(grid[static_cast<std::size_t>(i)]) << i;
        for (int i : c.someFree) EXPECT_FALSE(grid[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(*record().shapeData, (ShapeNameList{std::nullopt, c.piece, std::nullopt, std::nullopt}));
        int allowed = 0;
        for (int i = 0; i < 100; ++i) allowed += TutorialUtils::PositionCanPlaceShapeInTutotial(c.step, i) ? 1 : 0;
        // An empty list means no restriction, so 100 squares count. Together with the loop below,
        // the count proves the allowed set exactly.
        EXPECT_EQ(allowed, c.allowed.empty() ? 100 : static_cast<int>(c.allowed.size()));
        for (int i : c.allowed) EXPECT_TRUE(TutorialUtils::PositionCanPlaceShapeInTutotial(c.step, i)) << i;
    }
}

TEST_F(TutorialUtilsTest, AStepOutsideOneToFiveWritesNothing) {
    (*record().gridStatus)[7] = true;
    (*record().shapeData)[0] = "Shape1";
    // The five steps leave slot 0 empty, so writing one of their piece lists would erase the
    // Shape1 marker.
    for (int step : {0, 6, -1}) {
        TutorialUtils::GenerateGrid(step);
        TutorialUtils::GenerateShapeData(step);
        EXPECT_TRUE((*record().gridStatus)[7]);
        EXPECT_EQ((*record().shapeData)[0], "Shape1");
        EXPECT_TRUE(TutorialUtils::PositionCanPlaceShapeInTutotial(step, 0));
    }
}

}  // namespace
}  // namespace tenfold
