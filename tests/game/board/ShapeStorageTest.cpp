// The tray in a real headless scene: restoring and dealing, the saved tray, bad names, and the
// hold slot's park-and-restore cycle driven by pointer input.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/board/ShapeStorage.h"
#include "tests/game/board/BoardTestSupport.h"

namespace tenfold {
namespace {

// Starts the board from a chosen save, moves pieces with pointer input and compares three views of
// the result: the slots on screen, the hold frame's state and the save read back. A saved tray is
// a list of four optional names, where 0 to 2 are the tray and 3 is the hold slot. Pieces move
// over time, so the tests let frames or seconds pass before they check a tween's outcome.
struct ShapeStorageTest : testing::BoardFixture {};

TEST_F(ShapeStorageTest, RestoresATrayWithGapsAndAHeldPiece) {
    Start({{}, {std::nullopt, "Shape4", std::nullopt, "Shape8.1"}});
    EXPECT_FALSE(Slot(0).node()->activeSelf());
    EXPECT_EQ(NameOf(Slot(1)), "Shape4");
    EXPECT_FALSE(Slot(2).node()->activeSelf());
    EXPECT_EQ(NameOf(Slot(3)), "Shape8.1");
    EXPECT_TRUE(board.frameStorageShape->FrameOccupied);
    EXPECT_EQ(Slot(3).node()->localPosition().xy(), scenes::BoardLayout::HOLD_POSITION);
    for (int i : {1, 3}) EXPECT_FLOAT_EQ(Slot(i).node()->localScale().x, ShapeStorage::GROW_SCALE) << i;
    // Restoring must not fill or shift the gaps in the save either.
    EXPECT_EQ(*ReadSave().shapeData, (ShapeNameList{std::nullopt, "Shape4", std::nullopt, "Shape8.1"}));

    // The gaps stay until the next deal, which comes when the last tray piece lands; the held
    // piece is never redealt.
    DragTo(1, 0, 0);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Shown(Slot(i))) << i;
    EXPECT_EQ(NameOf(Slot(3)), "Shape8.1");
    const ShapeNameList saved = *ReadSave().shapeData;
    // Only the presence of a name is checked, since the test does not fix which pieces are dealt.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(saved[static_cast<std::size_t>(i)].has_value()) << i;
    EXPECT_EQ(saved[3], "Shape8.1");
}

TEST_F(ShapeStorageTest, AnEmptySavedTrayDealsThreePiecesThatGrowTogether) {
    WriteSave({});
    // The scene is loaded directly and given just two frames, so that the dealt pieces are still
    // seen at their small starting scale.
    engine->scenes().LoadSceneNow("Game");
    Frames(2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Shown(Slot(i))) << i;
        EXPECT_FLOAT_EQ(Slot(i).node()->localScale().x, Shape::NEW_SHAPE_SCALE) << "dealt small, then grown";
    }
    EXPECT_FALSE(Slot(3).node()->activeSelf());
    EXPECT_FALSE(board.frameStorageShape->FrameOccupied);
    // Outlasts the 0.6 s that a deal's growth takes.
    Seconds(0.7);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Slot(i).node()->localScale().x, ShapeStorage::GROW_SCALE) << i;
    const ShapeNameList saved = *ReadSave().shapeData;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(saved[static_cast<std::size_t>(i)], NameOf(Slot(i)));
    EXPECT_FALSE(saved[3].has_value());
}

TEST_F(ShapeStorageTest, SavedNamesTheCatalogueLacksAreLoggedAndTheBoardStaysPlayable) {
    struct Case {
        const char* what;
        std::vector<std::optional<std::string>> tray;
        int missing;
        bool freshTray;
    };
    // Empty entries are not counted as missing, so the first tray logs one message. It also keeps
    // its gap, because one valid piece is enough to play on; only a tray with no usable piece is
    // dealt afresh.
    const Case cases[] = {
        {"one unknown name", {"Shape99", "Shape4", std::nullopt, std::nullopt}, 1, false},
        {"only unknown names", {"Shape99", "Nope", "Shape4.9", std::nullopt}, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The log outlives the loop pass, so without this the second case would count 1 + 3
        // messages instead of 3.
        log.Clear();
        Start({{}, c.tray});
        EXPECT_EQ(log.Count("ShapeData can not found!"), c.missing);
        if (c.freshTray) {
            for (int i = 0; i < 3; ++i) EXPECT_TRUE(Shown(Slot(i))) << i;
        } else {
            EXPECT_FALSE(Slot(0).node()->activeSelf());
            EXPECT_EQ(NameOf(Slot(1)), "Shape4");
        }
        const ShapeNameList saved = *ReadSave().shapeData;
        for (const auto& name : saved) EXPECT_TRUE(!name || (*name != "Shape99" && *name != "Nope"));
    }
}

TEST_F(ShapeStorageTest, ParkingTheLastTrayPieceDealsANewTrayAndTheHeldPieceCanLandLater) {
    Start({{}, {std::nullopt, "Shape6.2", std::nullopt, std::nullopt}});
    DragToHold(1);
    EXPECT_TRUE(recorder->sounds.empty()) << "a parked piece is no refused drop";
    // Longer than the 0.25 s flight to the hold frame, whose end deals the new tray.
    Seconds(0.4);
    EXPECT_TRUE(board.frameStorageShape->FrameOccupied);
    EXPECT_EQ(NameOf(Slot(3)), "Shape6.2");
    EXPECT_EQ(Slot(3).node()->localPosition().xy(), scenes::BoardLayout::HOLD_POSITION);
    EXPECT_FLOAT_EQ(Slot(3).node()->localScale().x, scenes::BoardLayout::TRAY_SCALE);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Shown(Slot(i))) << "a new tray: " << i;
    EXPECT_EQ(ReadSave().shapeData->at(3), "Shape6.2");

    // A second park is refused while the slot is full: the piece flies home.
    Seconds(0.5);
    recorder->Clear();
    DragToHold(0);
    EXPECT_EQ(recorder->sounds, (std::vector<std::string>{"MoveBack"}));
    Seconds(0.4);

    // The held piece lands on the board and the slot is free again.
    DragTo(3, 5, 5);
    // A square's index is row * 10 + column: dropped at (5, 5), the piece covers (5, 5), (5, 6)
    // and (6, 5).
    EXPECT_EQ(Occupied(), (std::vector<int>{55, 56, 65}));
    EXPECT_FALSE(board.frameStorageShape->FrameOccupied);
    EXPECT_FALSE(Slot(3).node()->activeSelf());
    EXPECT_FALSE(ReadSave().shapeData->at(3).has_value());
}

TEST_F(ShapeStorageTest, TheHoverFrameShowsOnlyWhileAPieceIsOverTheEmptySlot) {
    Start({{}, {"Shape1", "Shape4", std::nullopt, std::nullopt}});
    const engine::Node& hover = *board.frameStorageShape->hoverFrame->node();
    // A held piece floats this far above the finger, so the finger has to stop that much below the
    // hold frame for the piece itself to be over it.
    const engine::Vec2 lift{0, scenes::BoardLayout::FLOAT_ABOVE_FINGER};
    Down(Home(0));
    // A short first move takes the pointer past the drag threshold before the real target.
    Move(Home(0) + engine::Vec2{40, 40});
    Move(HoldFrame() - lift);
    Frames(2);
    EXPECT_TRUE(hover.activeSelf());
    EXPECT_TRUE(board.frameStorageShape->IsShapeEnter);
    Move(engine::Vec2{0, 0});
    // Leaving must undo both the picture and the flag while the piece is still held, before any
    // release.
    Frames(2);
    EXPECT_FALSE(hover.activeSelf());
    EXPECT_FALSE(board.frameStorageShape->IsShapeEnter);
    Up(engine::Vec2{0, 0});
}

}  // namespace
}  // namespace tenfold
