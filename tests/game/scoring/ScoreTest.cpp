// The score label and the count-up it shares with the best score: step sizes and timing, awards
// that arrive mid-count, and the hand-over of a new best to GameManager::SaveBestScore.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/scoring/CountingText.h"
#include "game/scoring/Score.h"
#include "tests/game/scoring/ScoringTestSupport.h"

namespace tenfold {
namespace {

using ScoreTest = testing::ScoringScene;

// The values the label shows, one entry per change, with the frame it appeared in (0 = at once).
struct Shown {
    int frame;
    std::string text;
    bool operator==(const Shown&) const = default;
};

std::vector<Shown> WatchLabel(ScoreTest& t, const char* label, int frames) {
    std::vector<Shown> shown{{0, t.TextOf(label)}};
    for (int f = 1; f <= frames; ++f) {
        t.Frames(1);
        if (t.TextOf(label) != shown.back().text) shown.push_back({f, t.TextOf(label)});
    }
    return shown;
}

TEST(CountingText, StepCoversTheDifferenceInAtMostSeventyFiveSteps) {
    struct Case {
        std::int64_t from, to, step;
    };
    const Case cases[] = {
        {0, 30, 1}, {0, 75, 1}, {0, 76, 2}, {0, 1000, 14}, {100, 100, 0}, {500, 400, -2}, {10, 9, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CountingText::CountStep(c.from, c.to, 15, 5.0f), c.step) << c.from << " -> " << c.to;
    }
    EXPECT_EQ(CountingText::CountStep(0, 1000, 0, 5.0f), 1000) << "no steps: all at once";
}

TEST_F(ScoreTest, AwardCountsUpOneStepEveryFifteenthOfASecondAndEndsExact) {
    struct Case {
        std::int32_t award;
        std::vector<std::string> firstValues;
        std::size_t changes;
    };
    const Case cases[] = {
        {30, {"1", "2", "3"}, 30},       // small awards move by one: 30 steps, 2 s
        {1000, {"14", "28", "42"}, 72},  // large ones by ceil(1000 / 75): 71 steps of 14, then 1000
    };
    for (const Case& c : cases) {
        Start(Record(100000, 0, true));  // each case reloads the scene from a fresh save
        GameEvents::GetScore.Raise(c.award);
        EXPECT_EQ(Live().currentScore, c.award);
        EXPECT_EQ(Saved().currentScore, c.award) << "added and saved at once";

        std::vector<Shown> shown = WatchLabel(*this, "ScoreText", 400);
        ASSERT_EQ(shown.size(), c.changes);
        for (std::size_t i = 0; i < c.firstValues.size(); ++i) {
            EXPECT_EQ(shown[i], (Shown{static_cast<int>(4 * i), c.firstValues[i]})) << "award " << c.award;
        }
        EXPECT_EQ(shown.back(), (Shown{static_cast<int>(4 * (c.changes - 1)), std::to_string(c.award)}));
    }
}

TEST_F(ScoreTest, AwardDuringACountUpRestartsFromTheRecordedScore) {
    Start(Record(100000, 0, true));
    GameEvents::GetScore.Raise(300);  // steps of 4
    Frames(12);
    EXPECT_EQ(TextOf("ScoreText"), "16");
    GameEvents::GetScore.Raise(30);
    EXPECT_EQ(TextOf("ScoreText"), "301") << "jumps to the previous score plus one step";
    Seconds(3);
    EXPECT_EQ(TextOf("ScoreText"), "330");
}

TEST_F(ScoreTest, LoadShowsTheSavedScoreAtOnce) {
    Start(Record(900, 420, false));
    EXPECT_EQ(TextOf("ScoreText"), "420");
    EXPECT_EQ(TextOf("HighScoreText"), "900");
    EXPECT_EQ(hub->Count("OnNewBest"), 0);
    EXPECT_EQ(hub->events.front(), "OnHighScore(900,load)");
}

TEST_F(ScoreTest, PassingTheBestAnnouncesItBeforeTheRecordStoresIt) {
    Start(Record(100, 90, true));
    GameEvents::GetScore.Raise(30);
    EXPECT_EQ(hub->events.back(), "OnHighScore(120)");
    EXPECT_EQ(hub->bestInRecordAtOnHighScore, 100) << "listeners still see the old best";
    EXPECT_EQ(Live().highScore, 120);
    EXPECT_EQ(Saved().highScore, 120);
    EXPECT_EQ(TextOf("HighScoreText"), "101") << "the best counts up from the old best";
    Seconds(2);
    EXPECT_EQ(TextOf("HighScoreText"), "120");

    // An award that stays at or below the best leaves it alone.
    hub->events.clear();
    Live().highScore = 1000;
    GameEvents::GetScore.Raise(5);
    EXPECT_EQ(hub->Count("OnHighScore(125)"), 0);
    EXPECT_EQ(Live().highScore, 1000);
}

}  // namespace
}  // namespace tenfold
