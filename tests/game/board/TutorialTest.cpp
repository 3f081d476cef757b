// The first-play tutorial on the real board, played through pointer input: the steps' boards,
// pieces and allowed squares, the hand hints, the step transitions and the end of the tutorial.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "game/board/TutorialController.h"
#include "game/board/TutorialUtils.h"
#include "scenes/RotationBuilder.h"
#include "scenes/TutorialBuilder.h"
#include "tests/game/board/BoardTestSupport.h"

namespace tenfold {
namespace {

using testing::Squares;

struct TutorialTest : testing::BoardFixture {
    testing_support::HubRecorder* hints = nullptr;  // the tutorial's hub traffic
    TutorialController* controller = nullptr;

    void SetUp() override {
        BoardFixture::SetUp();
        // In the persistent scene: it listens from now on, before the game scene's components.
        hints = engine->scenes().persistentScene().CreateRoot("Hints")->AddComponent<testing_support::HubRecorder>(
            std::vector<std::string>{"OnShowHand", "OnPunchHand", "OnHideHand", "OnShowLetsStart"});
    }

    // A first launch: the saved record has the tutorial not done (here interrupted at `step`, with
    // a score, which the load throws away). The scene also gets the rotate button and the
    // tutorial's pictures, as the game scene has them.
    void StartTutorial(int step = 1) {
        GameData record;
        record.currentTutorialStep = step;
        record.currentScore = 77;
        record.highScore = 90;
        ASSERT_FALSE(BinaryDataStream::Save(record, "puzzledat"));
        Load();
    }
    void Load() {
        engine->scenes().LoadSceneNow("Game");
        scenes::BuildRotation(board.board->parent(), board);
        controller = scenes::BuildTutorial(board.board->parent());
        Frames(45);
    }
    // Wins step 4 by pointer: rotate mode on, the piece turned (the first tap on a new piece is
    // swallowed, the second turns it) and the lying line dropped into the free row.
    void PlayRotateStep() {
        Tap(ROTATE_BUTTON);
        Seconds(0.3);
        Tap(Home(1));
        Seconds(0.3);
        Tap(Home(1));
        Seconds(0.3);
        DragTo(1, 4, 3);
        Seconds(TutorialNextStepSeconds + 0.1 + DealtPieceGrowsSeconds);
    }

    GameData& Record() const { return *GameManager::CurrentGameData; }
    int Step() const { return Record().currentTutorialStep; }
    static std::vector<int> BoardOfStep(int step) {
        std::vector<int> out;
        for (int i = 0; i < 100; ++i)
            if (TutorialUtils::IsOccupiedAtStep(step, i)) out.push_back(i);
        return out;
    }
    // The one piece the tutorial deals, in the second tray slot.
    Shape& Piece() const { return Slot(1); }
    void ExpectOnlyTheStepPiece(const char* name) const {
        EXPECT_EQ(NameOf(Piece()), name);
        EXPECT_TRUE(Shown(Piece()));
        EXPECT_TRUE(Piece().IsOnStartPosition());
        for (int i : {0, 2, 3}) EXPECT_FALSE(Shown(Slot(i))) << i;
    }
    // Lands the 2 x 2 piece of steps 1 to 3 in the hole and waits out the transition.
    void PlayHoleStep() {
        DragTo(1, 4, 4);
        Seconds(TutorialNextStepSeconds + 0.1 + DealtPieceGrowsSeconds);
    }
    engine::Node* Hand() const { return controller->hand.get(); }

    static constexpr engine::Vec2 ROTATE_BUTTON = scenes::RotationLayout::BUTTON_POSITION;
    static constexpr double TutorialNextStepSeconds = 1.5;
    static constexpr double ParkingNextStepSeconds = 2.5;
    // A piece takes no press until it has grown after its deal.
    static constexpr double DealtPieceGrowsSeconds = ShapeStorage::GROW_DELAY + ShapeStorage::GROW_SECONDS;
};

TEST_F(TutorialTest, EveryLoadStartsAtStepOneWithTheHandFromThePieceToTheHole) {
    // Saved mid-tutorial (cleared by the load), and records kept in memory with a step the
    // tutorial does not have or cannot start from.
    struct Case {
        const char* what;
        int step;
        bool saved;
    };
    for (const Case& c : {Case{"saved at step 3", 3, true}, Case{"in memory at step 0", 0, false},
                          Case{"in memory at step 4", 4, false}, Case{"in memory at step 6", 6, false}}) {
        SCOPED_TRACE(c.what);
        hints->Clear();
        if (c.saved) {
            withGameManager = true;
            StartTutorial(c.step);
            EXPECT_EQ(Record().currentScore, 0);
        } else {
            withGameManager = false;
            Load();
            GameManager::CurrentGameData = std::make_shared<GameData>();
            Record().currentTutorialStep = c.step;
            GameEvents::OnGameDataLoaded.Raise();
            Frames(45);
        }
        EXPECT_EQ(Step(), 1);
        EXPECT_EQ(Occupied(), BoardOfStep(1));
        ExpectOnlyTheStepPiece("Shape4");
        // The hole is squares 44, 45, 54 and 55; its centre is the board's centre.
        const engine::Vec3 hole = Grid::TUTORIAL_TARGER_POSITION_GRID;
        EXPECT_EQ(hole,
                  (engine::Vec3{scenes::BoardLayout::BOARD_POSITION.x, scenes::BoardLayout::BOARD_POSITION.y, 0}));
        ASSERT_EQ(hints->events, (std::vector<std::string>{"OnShowHand"}));
        EXPECT_EQ(hints->handPoints, (std::vector<engine::Vec3>{Piece().node()->position(), hole}));
        EXPECT_TRUE(Hand()->activeSelf());
    }
}

TEST_F(TutorialTest, StepOneTakesThePieceOnlyInTheHole) {
    StartTutorial();
    struct Drop {
        const char* what;
        int row, column;
    };
    // Free squares outside the hole count for nothing, wholly or in part.
    for (const Drop& d : {Drop{"free corner", 0, 0}, Drop{"half over the hole", 3, 4}, Drop{"over a filled row", 4, 3},
                          Drop{"below the hole", 6, 4}}) {
        SCOPED_TRACE(d.what);
        recorder->Clear();
        DragTo(1, d.row, d.column);
        Seconds(0.3);
        EXPECT_EQ(recorder->sounds, (std::vector<std::string>{"MoveBack"}));
        EXPECT_EQ(Occupied(), BoardOfStep(1));
        EXPECT_TRUE(Piece().IsOnStartPosition());
        for (int i = 0; i < 100; ++i) ASSERT_FALSE(Square(i).canCompleteLineImage->node()->activeSelf()) << i;
    }
    EXPECT_EQ(Step(), 1);

    hints->Clear();
    DragTo(1, 4, 4);
    EXPECT_EQ(hints->events, (std::vector<std::string>{"OnHideHand"}));
    EXPECT_EQ(recorder->lineScores.size(), 1u);
    EXPECT_EQ(recorder->lineScores.front().second, 50) << "rows 4 and 5";
    Seconds(TutorialNextStepSeconds - 0.1);
    EXPECT_EQ(Step(), 1);
    EXPECT_TRUE(Occupied().empty());
    EXPECT_FALSE(Hand()->activeSelf());
    Seconds(0.2);
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(Occupied(), BoardOfStep(2));
    ExpectOnlyTheStepPiece("Shape4");
    EXPECT_EQ(hints->events, (std::vector<std::string>{"OnHideHand", "OnShowHand"}));
    EXPECT_TRUE(Hand()->activeSelf());
}

TEST_F(TutorialTest, StepsTwoAndThreeClearColumnsThenFourLines) {
    StartTutorial();
    PlayHoleStep();
    ASSERT_EQ(Step(), 2);
    recorder->Clear();
    DragTo(1, 4, 4);
    ASSERT_EQ(recorder->lineScores.size(), 1u);
    EXPECT_EQ(recorder->lineScores.front().second, 50) << "columns 4 and 5";
    Seconds(TutorialNextStepSeconds + 0.1 + DealtPieceGrowsSeconds);
    ASSERT_EQ(Step(), 3);
    EXPECT_EQ(Occupied(), BoardOfStep(3));
    recorder->Clear();
    DragTo(1, 4, 4);
    ASSERT_EQ(recorder->lineScores.size(), 1u);
    EXPECT_EQ(recorder->lineScores.front().second, 250) << "two rows and two columns";
    EXPECT_TRUE(Occupied().empty());
    EXPECT_EQ(recorder->gameOvers, 0);
}

TEST_F(TutorialTest, StepFourTakesThePieceOnlyOnceTurnedAndChargesOneRotation) {
    StartTutorial();
    for (int i = 0; i < 3; ++i) PlayHoleStep();
    ASSERT_EQ(Step(), 4);
    EXPECT_EQ(Occupied(), BoardOfStep(4));
    ExpectOnlyTheStepPiece("Shape8.1");
    EXPECT_EQ(hints->events.back(), "OnPunchHand");
    EXPECT_EQ(hints->handPoints.back(), board.grid->rotateButton->position()) << "the hand pulses on the rotate button";
    EXPECT_TRUE(Piece().IsShapeInValid()) << "four in a column fit nowhere in the row";
    // Standing up, the line covers the free row's square 43 and three filled squares above it.
    recorder->Clear();
    DragTo(1, 1, 3);
    Seconds(0.3);
    EXPECT_EQ(recorder->sounds, (std::vector<std::string>{"MoveBack"}));
    EXPECT_EQ(Occupied(), BoardOfStep(4));

    hints->Clear();
    Tap(ROTATE_BUTTON);
    EXPECT_EQ(hints->events, (std::vector<std::string>{"OnHideHand", "OnPunchHand"}));
    EXPECT_EQ(hints->handPoints, (std::vector<engine::Vec3>{Piece().node()->position()}));
    Seconds(0.3);
    Tap(Home(1));
    Seconds(0.3);
    EXPECT_EQ(NameOf(Piece()), "Shape8.1") << "the first tap on a new piece does not turn it";
    hints->Clear();
    Tap(Home(1));
    Seconds(0.3);
    EXPECT_EQ(NameOf(Piece()), "Shape8.2");
    EXPECT_FALSE(Piece().IsShapeInValid());
    EXPECT_EQ(hints->events, (std::vector<std::string>{"OnHideHand", "OnShowHand"}));
    EXPECT_EQ(hints->handPoints.back(), Grid::TUTORIAL_TARGER_POSITION_GRID);
    EXPECT_EQ(Grid::TUTORIAL_TARGER_POSITION_GRID.y, Square(44).node()->position().y) << "the free row";

    recorder->Clear();
    ASSERT_EQ(Record().numberOfRotation, 1);
    DragTo(1, 4, 3);
    EXPECT_EQ(recorder->keysRemoved, (std::vector<int>{1}));
    EXPECT_EQ(Record().numberOfRotation, 0);
    ASSERT_EQ(recorder->lineScores.size(), 1u);
    EXPECT_EQ(recorder->lineScores.front().second, 250) << "columns 3 to 6";
    Seconds(TutorialNextStepSeconds + 0.1);
    EXPECT_EQ(Step(), 5);
    EXPECT_EQ(recorder->gameOvers, 0);
}

TEST_F(TutorialTest, StepFiveEndsWithTheParkingAndReloadsIntoARealGame) {
    StartTutorial();
    for (int i = 0; i < 3; ++i) PlayHoleStep();
    PlayRotateStep();
    ASSERT_EQ(Step(), 5);
    EXPECT_EQ(Occupied(), BoardOfStep(5));
    ExpectOnlyTheStepPiece("Shape5");
    const engine::Vec3 frame = board.frameStorageShape->node()->position();
    EXPECT_EQ(hints->handPoints.back(), frame) << "the hand points at the hold frame";

    hints->Clear();
    Drag(Home(1), {frame.x, frame.y - scenes::BoardLayout::FLOAT_ABOVE_FINGER});
    EXPECT_EQ(hints->events, (std::vector<std::string>{"OnShowLetsStart", "OnHideHand"}));
    Seconds(0.5);
    EXPECT_TRUE(controller->letsStart->activeSelf());
    EXPECT_TRUE(board.frameStorageShape->FrameOccupied);
    EXPECT_EQ(NameOf(Slot(3)), "Shape5");
    Seconds(ParkingNextStepSeconds - 0.6);
    EXPECT_FALSE(Record().isTutorialDone);
    Seconds(0.3);

    // The reloaded scene: a real game on a clean record.
    ASSERT_TRUE(Record().isTutorialDone);
    EXPECT_EQ(Record().numberOfRotation, 0);
    EXPECT_EQ(Record().highScore, 0);
    EXPECT_EQ(Record().currentScore, 0);
    EXPECT_TRUE(Occupied().empty());
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Shown(Slot(i))) << i;
    EXPECT_FALSE(Shown(Slot(3)));
    const GameData saved = ReadSave();
    EXPECT_TRUE(saved.isTutorialDone);
    EXPECT_EQ(saved.numberOfRotation, 0);
    EXPECT_EQ(std::count(saved.gridStatus->begin(), saved.gridStatus->end(), true), 0);
}

TEST_F(TutorialTest, StepFiveAlsoEndsOnALandingAndEndsOnlyOnce) {
    // With a step-5 piece that fits the free cross (the shipped one, 3 x 3, never does).
    struct Case {
        const char* what;
        bool parkFirst;
        double endsAfter;  // seconds after the first ending
    };
    for (const Case& c : {Case{"landed", false, TutorialNextStepSeconds},
                          Case{"parked, then the held piece landed", true, ParkingNextStepSeconds}}) {
        SCOPED_TRACE(c.what);
        StartTutorial();
        for (auto& shape : board.shapeStorage->shapeData) {
            if (shape->name != "Shape5") continue;
            auto block = std::make_shared<ShapeData>(*board.shapeStorage->GetShapeDataByName("Shape4"));
            block->name = "Shape5";
            shape = block;
        }
        for (int i = 0; i < 3; ++i) PlayHoleStep();
        PlayRotateStep();
        ASSERT_EQ(Step(), 5);
        ASSERT_EQ(Piece().TotalSquareNumber(), 4);

        const engine::Vec3 frame = board.frameStorageShape->node()->position();
        const std::vector<int> before = Occupied();
        double endedAt = 0;
        if (c.parkFirst) {
            Drag(Home(1), {frame.x, frame.y - scenes::BoardLayout::FLOAT_ABOVE_FINGER});
            endedAt = engine::Time::time();
            Seconds(0.5);
            ASSERT_TRUE(Shown(Slot(3)));
            DragTo(3, 0, 4);
        } else {
            DragTo(1, 0, 4);
            endedAt = engine::Time::time();
        }
        EXPECT_NE(Occupied(), before) << "landed (and cleared rows 0 and 1)";
        Seconds(endedAt + c.endsAfter - 0.1 - engine::Time::time());
        EXPECT_FALSE(Record().isTutorialDone);
        EXPECT_EQ(Step(), 5);
        Seconds(0.3);
        EXPECT_TRUE(Record().isTutorialDone);
        EXPECT_TRUE(Occupied().empty());
        Seconds(2);
        EXPECT_TRUE(Record().isTutorialDone);
        const GameData saved = ReadSave();
        EXPECT_TRUE(saved.isTutorialDone);
        EXPECT_EQ(std::count(saved.gridStatus->begin(), saved.gridStatus->end(), true), 0);
    }
}

TEST_F(TutorialTest, StrayInputNeverBreaksAStep) {
    StartTutorial();
    // With a popup open the squares ignore the piece: the drop is refused and nothing moves on.
    GameEvents::OnPopupShow.Raise(true);
    DragTo(1, 4, 4);
    Seconds(0.5);
    GameEvents::OnPopupShow.Raise(false);
    EXPECT_EQ(Occupied(), BoardOfStep(1));
    EXPECT_TRUE(Piece().IsOnStartPosition());

    // A burst of presses and releases in one frame, on the piece and on the hold frame.
    const engine::Vec2 frame = board.frameStorageShape->node()->position().xy();
    for (int i = 0; i < 8; ++i) {
        for (engine::Vec2 at : {Home(1), frame}) {
            for (auto type : {engine::InputEventType::PointerDown, engine::InputEventType::PointerUp}) {
                engine::InputEvent e;
                e.type = type;
                e.screen = engine->viewport().CanvasToScreen(at);
                engine->InjectEvent(e);
            }
        }
    }
    Frames(1);
    Seconds(0.5);
    EXPECT_EQ(Occupied(), BoardOfStep(1));
    EXPECT_TRUE(Piece().IsOnStartPosition());
    EXPECT_EQ(Step(), 1);

    // Taps and drags everywhere while the step changes.
    DragTo(1, 4, 4);
    hints->Clear();
    for (engine::Vec2 at : {Home(0), Home(1), Home(2), frame, scenes::BoardLayout::BOARD_POSITION}) Tap(at);
    Drag(Home(1), ReleasePoint(Piece(), 4, 4));
    GameEvents::OnPopupShow.Raise(true);
    GameEvents::OnPopupShow.Raise(false);
    Seconds(TutorialNextStepSeconds);
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(Occupied(), BoardOfStep(2));
    ExpectOnlyTheStepPiece("Shape4");
    EXPECT_FALSE(Piece().IsShapeInValid());
    EXPECT_EQ(hints->events, (std::vector<std::string>{"OnShowHand"}));
    Seconds(DealtPieceGrowsSeconds);
    PlayHoleStep();
    EXPECT_EQ(Step(), 3);
}

}  // namespace
}  // namespace tenfold
