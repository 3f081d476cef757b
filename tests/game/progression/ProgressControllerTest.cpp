// The level bar: level geometry, the chest and cup thresholds at their exact single-precision
// values, jumps over several thresholds, and what a load opens (silently) and what it does not.
#include <gtest/gtest.h>

#include "engine/ui/Slider.h"
#include "game/state/RecordLimits.h"
#include "tests/game/progression/ProgressionTestSupport.h"

namespace tenfold {
namespace {

// Each scene case loads a record at a chosen score with Start, adds points with Score, then
// compares the openings the recorder collected with the state the bar itself holds. A load raises
// no openings, so whatever the recorder lists comes from the Score calls. The geometry tests need
// none of this and call the static functions directly.
struct ProgressControllerTest : testing::ProgressFixture {
    ProgressController& Bar() const { return *progress.progress; }
    // Reads the handler's own flag, while ShowsOpen checks which node is visible; any name other
    // than "Chest1" selects the second chest.
    bool Open(const char* chest) const {
        return (std::string(chest) == "Chest1" ? Bar().chest1 : Bar().chest2)->_isOpened();
    }
    bool ShowsOpen(const char* chest) const {
        const ChestHandler& c = std::string(chest) == "Chest1" ? *Bar().chest1 : *Bar().chest2;
        return c.chestOpened->node()->activeSelf() && !c.chestNotOpen->node()->activeSelf();
    }
};

// Level L starts at unit * L * (L - 1) / 2 and is L units long: with unit 1000, level 3 starts at
// 3000 and ends before 6000. A boundary score belongs to the higher level, hence the pairs
// 999/1000 and 2999/3000.
TEST(ProgressControllerGeometry, LevelsStartOnTheirBoundaryAndGrowByOneUnitEach) {
    struct Case {
        std::int64_t score;
        std::int32_t level;
        double start;
    };
    const Case cases[] = {{0, 1, 0},       {999, 1, 0},     {1000, 2, 1000}, {2999, 2, 1000},  {3000, 3, 3000},
                          {5999, 3, 3000}, {6000, 4, 6000}, {9999, 4, 6000}, {10000, 5, 10000}};
    for (const Case& c : cases) {
        EXPECT_EQ(ProgressController::LevelOf(c.score, 1000), c.level) << c.score;
        EXPECT_EQ(ProgressController::LevelStart(c.level, 1000), c.start) << c.score;
    }
    // The highest score a record may hold still has a level within the record's range.
    EXPECT_LE(ProgressController::LevelOf(RecordLimits::SCORE.max, 1000), RecordLimits::LEVEL.max);
}

// The nearest floats to 1/3 and 2/3 lie slightly above the true fractions. A double progress of
// exactly one third therefore stays below the threshold, which decides the 4000 and 5000 cases
// below.
TEST(ProgressControllerGeometry, ThresholdsAreTheSinglePrecisionThirds) {
    EXPECT_EQ(ProgressController::ONE_THIRD, 0.3333333432674408);
    EXPECT_EQ(ProgressController::TWO_THIRDS, 0.6666666865348816);
}

// From a game loaded at `from`, one scoring event of `points`: which openings are raised.
TEST_F(ProgressControllerTest, EachChestOpensFromTheFirstScoreAboveItsThreshold) {
    struct Case {
        std::int64_t from;
        std::int64_t points;
        std::vector<std::string> openings;
        const char* why;
    };
    // The number in brackets is the chest's base, the same at every level; the opening animation
    // multiplies it by the level. Starting at 666 yields only Chest2 because the load has already
    // opened the first chest.
    const std::vector<Case> cases = {
        {333, 1, {"Chest1(2)"}, "level 1: 334 / 1000 passes one third"},
        {300, 33, {}, "333 / 1000 is below one third"},
        {666, 1, {"Chest2(3)"}, "level 1: 667 / 1000 passes two thirds"},
        {1666, 1, {"Chest1(2)"}, "level 2: 667 / 2000"},
        {3999, 1, {}, "level 3: 4000 is exactly one third, not yet enough"},
        {4000, 1, {"Chest1(2)"}, "4001 is"},
        {4500, 500, {}, "5000 is exactly two thirds of level 3"},
        {5000, 1, {"Chest2(3)"}, "5001 is"},
        {100, 600, {"Chest2(3)"}, "a jump from below one third to two thirds opens only the second chest"},
    };
    for (const Case& c : cases) {
        Start(Record(c.from));
        ASSERT_TRUE(recorder->Openings().empty()) << c.why;
        Score(c.points);
        EXPECT_EQ(recorder->Openings(), c.openings) << c.why;
    }
}

TEST_F(ProgressControllerTest, AChestPassedOverInOneJumpStaysClosedForThatLevel) {
    Start(Record(100));
    Score(600);
    EXPECT_FALSE(Open("Chest1"));
    EXPECT_FALSE(ShowsOpen("Chest1"));
    EXPECT_TRUE(ShowsOpen("Chest2"));
    // 750 is still above both thresholds, yet a further score neither makes up for the skipped
    // chest nor raises the second one again.
    Score(50);
    EXPECT_EQ(recorder->Openings(), (std::vector<std::string>{"Chest2(3)"}));
    EXPECT_NEAR(Bar().slider->value(), 0.75f, 1e-6);
}

TEST_F(ProgressControllerTest, TheCupComesWithTheStartOfTheNextLevelAndTheBarStartsClosed) {
    Start(Record(990));
    Score(10);  // 1000: level 2, progress 0
    EXPECT_EQ(recorder->Openings(), (std::vector<std::string>{"Cup(5)"}));
    EXPECT_EQ(Live().level, 2);
    EXPECT_EQ(ReadSave().level, 2) << "the level is saved as soon as it changes";
    EXPECT_EQ(Bar().preLevel, 2);
    EXPECT_FALSE(Bar().cup->_isOpened()) << "shown earned only for the instant of its event";
    EXPECT_FALSE(Open("Chest1"));
    EXPECT_FALSE(Open("Chest2"));
    EXPECT_EQ(Bar().slider->value(), 0.f);
    Score(10);
    EXPECT_EQ(recorder->Count("Cup(5)"), 1) << "one cup per rise of the level";
}

TEST_F(ProgressControllerTest, CrossingALevelToOneThirdOrMoreRaisesNoCupUntilTheNextLevelStarts) {
    Start(Record(900));
    // 700 / 2000 is past one third, so this score takes the chest path instead of the cup path,
    // and the chests are not closed for the new level.
    Score(800);  // 1700: level 2 at 0.35
    EXPECT_EQ(Live().level, 2);
    EXPECT_TRUE(recorder->Openings().empty()) << "no cup, and the first chest is still open from level 1";
    // Progress is 0 again, so the cup is raised: one for the whole rise from level 1 to 4, not one
    // per level.
    Score(4300);  // 6000: level 4 starts
    EXPECT_EQ(recorder->Openings(), (std::vector<std::string>{"Cup(5)"}));
    EXPECT_EQ(Bar().preLevel, 4);
}

TEST_F(ProgressControllerTest, ALoadOpensWhatIsPassedSilently) {
    Start(Record(3000 + 2100));  // level 3 at 0.7
    EXPECT_TRUE(ShowsOpen("Chest1"));
    EXPECT_TRUE(ShowsOpen("Chest2"));
    EXPECT_TRUE(recorder->Openings().empty());
    EXPECT_EQ(Bar().preLevel, 1) << "a load at one third or more leaves the cup's level alone";
    EXPECT_NEAR(Bar().progress, 0.7, 1e-12);
    // The load left preLevel at 1, so reaching level 4 counts as a rise and raises the cup.
    Score(900);  // 6000: level 4
    EXPECT_EQ(recorder->Openings(), (std::vector<std::string>{"Cup(5)"}));

    // 100 / 3000 is below one third, so this load does bring preLevel up to the current level, and
    // without raising a cup.
    Start(Record(3100));  // level 3 below one third: the cup of level 2 was had before the load
    EXPECT_EQ(Bar().preLevel, 3);
    EXPECT_TRUE(recorder->Openings().empty());
}

}  // namespace
}  // namespace tenfold
