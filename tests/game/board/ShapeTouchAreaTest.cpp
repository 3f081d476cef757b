// Pointer input at the wrong moment, through the engine's input path on the real board: every
// order of press, move and release, on the piece that is moving and on a piece at rest, during
// each tween a piece or the board runs. Whatever the input, no piece is lost or duplicated, the
// screen, the record and the save agree, and no mark stays behind.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "game/board/ShapeTouchArea.h"
#include "tests/game/board/BoardTestSupport.h"

namespace tenfold {
namespace {

using testing::SavedGame;
using testing::Squares;

// Where a step of a pointer script happens.
enum class At {
    Moving,        // the piece the tween is about, where it is now (hidden after a landing)
    Other,         // the home of a piece the tween leaves at rest (or, for a deal, also growing)
    MovingTarget,  // the release point that puts the moving piece on board square (2, 2)
    OtherTarget,   // the release point that puts the other piece on board square (6, 6)
    Nudge,         // 30 units on from the last point: past the drag threshold
};
enum class Op { Down, Move, Up, Wait };

struct Step {
    Op op;
    At at = At::Moving;
    int frames = 0;
};

Step Wait(int frames) { return {Op::Wait, At::Moving, frames}; }

struct Script {
    const char* what;
    std::vector<Step> steps;
};

// A tween and how to set it going; `moving` is the slot it is about, `other` a slot whose home
// the moving piece's touch area does not cover meanwhile. Each script starts at once and again
// `late` frames on, when the tween still has a few frames to run. `dealsLater`: the park's end
// deals a new tray while the script runs.
struct Phase {
    const char* what;
    SavedGame game;
    int moving;
    int other;
    int late;
    bool dealsLater = false;
};

constexpr int TARGET_ROW[] = {2, 6};  // moving, other
constexpr int SETTLE_FRAMES = 90;

struct ShapeTouchAreaTest : testing::BoardFixture {
    engine::Vec2 last{};
    // The piece each target was last released for and the squares it covers there.
    std::vector<int> releasedCells[2];

    engine::Vec2 PointOf(At at, const Phase& phase) {
        switch (at) {
            case At::Moving: return Slot(phase.moving).node()->position().xy();
            case At::Other: return Home(phase.other);
            case At::MovingTarget: return Target(phase.moving, 0);
            case At::OtherTarget: return Target(phase.other, 1);
            case At::Nudge: return last + engine::Vec2{30, 30};
        }
        return {};
    }
    engine::Vec2 Target(int slot, int which) const {
        return ReleasePoint(Slot(slot), TARGET_ROW[which], TARGET_ROW[which]);
    }
    // The squares the slot's current template covers with its top-left cell on (row, row).
    std::vector<int> CellsAt(int slot, int row) const {
        std::vector<int> out;
        if (!Slot(slot).CurrentShapeData) return out;  // an empty slot
        const ShapeData& shape = *Slot(slot).CurrentShapeData;
        for (int r = 0; r < shape.rows; ++r)
            for (int c = 0; c < shape.columns; ++c)
                if (shape.Cell(r, c)) out.push_back((row + r) * 10 + row + c);
        return out;
    }

    void Run(const Script& script, const Phase& phase) {
        for (const Step& step : script.steps) {
            if (step.op == Op::Wait) {
                Frames(step.frames);
                continue;
            }
            last = PointOf(step.at, phase);
            if (step.op == Op::Down) Down(last);
            if (step.op == Op::Move) Move(last);
            if (step.op == Op::Up) {
                if (step.at == At::MovingTarget) releasedCells[0] = CellsAt(phase.moving, TARGET_ROW[0]);
                if (step.at == At::OtherTarget) releasedCells[1] = CellsAt(phase.other, TARGET_ROW[1]);
                Up(last);
            }
        }
    }

    // Squares in shown pieces plus occupied board squares: what the player has in play.
    int Mass() const {
        int mass = static_cast<int>(Occupied().size());
        for (int i = 0; i < 4; ++i)
            if (Shown(Slot(i))) mass += Slot(i).TotalSquareNumber();
        return mass;
    }

    void SetGoing(const Phase& phase) {
        const std::string& what = phase.what;
        if (what == "fly home") {
            // Released over the tray: the piece's centre ends on the tray's line.
            Drag(Home(0), {-300, scenes::BoardLayout::TRAY_POSITION.y - scenes::BoardLayout::FLOAT_ABOVE_FINGER});
        } else if (what == "park" || what == "park the last piece") {
            DragToHold(0);
        } else if (what == "land" || what == "deal") {
            DragTo(0, 0, 0);
        } else if (what == "clear") {
            DragTo(0, 9, 9);
        } else if (what == "rotate") {
            board.shapeStorage->OnClickRotateButton(true);
            Seconds(0.3);
            Tap(Home(0));
        }
    }

    // Sets the phase going, runs the script in it, lets everything settle and checks the outcome:
    // `lands` as in the table below.
    void Play(const Script& script, const Phase& phase, bool late, char lands) {
        Start(phase.game);
        SetGoing(phase);
        if (late) Frames(phase.late);
        recorder->Clear();
        log.Clear();
        releasedCells[0].clear();
        releasedCells[1].clear();
        const std::vector<int> before = Occupied();
        const int mass = Mass();

        Run(script, phase);
        Frames(SETTLE_FRAMES);

        std::vector<int> occupied = before;
        if (lands != '-') {
            const std::vector<int>& cells = releasedCells[lands == 'M' ? 0 : 1];
            ASSERT_FALSE(cells.empty());
            occupied.insert(occupied.end(), cells.begin(), cells.end());
            std::sort(occupied.begin(), occupied.end());
        }
        EXPECT_EQ(Occupied(), occupied);
        EXPECT_EQ(std::count(recorder->sounds.begin(), recorder->sounds.end(), "Move"), lands != '-' ? 1 : 0);
        int dealt = 0;
        if (phase.dealsLater) {
            for (int i = 0; i < 3; ++i) {
                EXPECT_TRUE(Shown(Slot(i))) << "a new tray: " << i;
                dealt += Slot(i).TotalSquareNumber();
            }
        }
        EXPECT_EQ(Mass(), mass + dealt) << "a piece was lost or duplicated";
        ExpectSettled(phase, lands != '-');
        for (const auto& [level, line] : log.Lines()) EXPECT_NE(level, engine::LogLevel::Error) << line;
    }

    void ExpectSettled(const Phase& phase, bool landedAfterClear) {
        for (int i = 0; i < 4; ++i) {
            const Shape& piece = Slot(i);
            if (!piece.node()->activeSelf()) continue;
            EXPECT_TRUE(piece.IsAnyOfShapeSquareActive()) << "an empty slot is a hidden node: " << i;
            EXPECT_TRUE(piece.IsOnStartPosition()) << "stranded away from home: " << i;
            EXPECT_FALSE(engine::Tweens::IsTweening(piece.node())) << i;
            EXPECT_FLOAT_EQ(piece.node()->localScale().x, scenes::BoardLayout::TRAY_SCALE) << i;
            EXPECT_FALSE(piece.IsHeld()) << i;
        }
        EXPECT_EQ(board.frameStorageShape->FrameOccupied, Shown(Slot(3)));
        EXPECT_TRUE(Marked().empty()) << "a gold line mark stayed behind";
        for (int i = 0; i < 100; ++i) ASSERT_FALSE(Square(i).hoverImage->node()->activeSelf()) << "hover on " << i;

        const GameData saved = ReadSave();
        for (std::size_t i = 0; i < 4; ++i) {
            const Shape& piece = Slot(static_cast<int>(i));
            const std::optional<std::string>& name = (*saved.shapeData)[i];
            ASSERT_EQ(name.has_value(), Shown(piece)) << i;
            // A quarter turn alone does not write the tray: a turned piece may still be saved by
            // the template it was dealt with (turning is free, so a restore loses nothing).
            if (name) {
                EXPECT_TRUE(*name == NameOf(piece) || *name == piece._shapeBeforeRotate()->name) << i;
            }
        }
        EXPECT_EQ(*GameManager::CurrentGameData->gridStatus, *board.grid->GridStatus());
        // The clear reaches the file with the record's next write (the score keeper's, which this
        // scene lacks, or the next landing's).
        if (std::string(phase.what) != "clear" || landedAfterClear) {
            std::vector<int> savedSquares;
            for (int i = 0; i < 100; ++i)
                if ((*saved.gridStatus)[static_cast<std::size_t>(i)]) savedSquares.push_back(i);
            EXPECT_EQ(savedSquares, Occupied());
        }
    }
};

TEST_F(ShapeTouchAreaTest, PointerSequencesDuringEveryTweenNeverLoseDuplicateOrMarkAPiece) {
    const SavedGame trio{{}, {"Shape4", "Shape2.1", "Shape1", std::nullopt}};
    const Phase phases[] = {
        // 0.25 s = 15 frames
        {"fly home", trio, 0, 2, 10},
        {"park", trio, 0, 1, 10},
        {"park the last piece", {{}, {"Shape4", std::nullopt, std::nullopt, std::nullopt}}, 0, 1, 10, true},
        {"land", trio, 0, 2, 10},
        // the clear takes 0.66 s, a deal's growth 0.6 s, a quarter turn 0.1 s
        {"clear", {Squares({9}, {}, {99}), {"Shape1", "Shape2.1", "Shape4", std::nullopt}}, 0, 2, 30},
        {"deal", {{}, {"Shape1", std::nullopt, std::nullopt, std::nullopt}}, 0, 1, 25},
        {"rotate", {{}, {"Shape2.1", "Shape4", "Shape1", std::nullopt}}, 0, 2, 2},
    };
    const Script scripts[] = {
        {"tap the moving piece", {{Op::Down}, {Op::Up}}},
        {"tap the other piece", {{Op::Down, At::Other}, {Op::Up, At::Other}}},
        {"drag the moving piece onto the board",
         {{Op::Down}, {Op::Move, At::Nudge}, {Op::Move, At::MovingTarget}, Wait(2), {Op::Up, At::MovingTarget}}},
        {"drag the other piece onto the board",
         {{Op::Down, At::Other},
          {Op::Move, At::Nudge},
          {Op::Move, At::OtherTarget},
          Wait(2),
          {Op::Up, At::OtherTarget}}},
        {"release and move with nothing pressed", {{Op::Up}, {Op::Move, At::MovingTarget}}},
        {"press, release, then move", {{Op::Down}, {Op::Up}, {Op::Move, At::MovingTarget}}},
        {"press the moving piece past the tween's end, then drag it onto the board",
         {{Op::Down},
          Wait(45),
          {Op::Move, At::Nudge},
          {Op::Move, At::MovingTarget},
          Wait(2),
          {Op::Up, At::MovingTarget}}},
        {"press twice, then drag onto the board",
         {{Op::Down}, {Op::Down}, {Op::Move, At::MovingTarget}, Wait(2), {Op::Up, At::MovingTarget}}},
        {"press the moving piece, release over the other one",
         {{Op::Down}, {Op::Move, At::Nudge}, {Op::Move, At::Other}, {Op::Up, At::Other}}},
    };
    // Which scripts land a piece, by phase in the order above: "-" none, "M" the moving piece at
    // (2, 2), "O" the other piece at (6, 6). A grab takes a piece out of its fly-home; any other
    // tween of the piece refuses it (a park, a deal's growth, a quarter turn); a landed piece is
    // gone, and so is the other piece before the deal that follows the last park. A normal-mode
    // gesture grabs at its press, a rotate-mode one at its drag or long press.
    const char* lands[] = {
        "-------", "-------", "M------", "OO-OO-O", "-------", "-------", "M-----M", "-------", "-------",
    };
    static_assert(std::size(lands) == std::size(scripts));

    for (std::size_t s = 0; s < std::size(scripts); ++s) {
        for (std::size_t p = 0; p < std::size(phases); ++p) {
            for (bool late : {false, true}) {
                SCOPED_TRACE(std::string(phases[p].what) + (late ? ", late: " : ": ") + scripts[s].what);
                Play(scripts[s], phases[p], late, lands[s][p]);
            }
        }
    }
}

}  // namespace
}  // namespace tenfold
