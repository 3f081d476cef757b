// The best score and the new-best celebration: once per game, never at load or in a first game,
// with the new-best music and look 2.5 s of game time later.
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/RecordingAudioDevice.h"
#include "game/scoring/HighScore.h"
#include "tests/game/scoring/ScoringTestSupport.h"

namespace tenfold {
namespace {

using HighScoreTest = testing::ScoringScene;

TEST_F(HighScoreTest, NewBestIsCelebratedOncePerGame) {
    Start(Record(100, 90, false));
    hub->events.clear();

    GameEvents::GetScore.Raise(30);  // 120 beats 100
    EXPECT_EQ(hub->events, (std::vector<std::string>{"GetScore(30)", "OnHighScore(120)", "OnNewBest"}));
    EXPECT_EQ(log.Count("LogAchievedNewBest"), 1);
    EXPECT_TRUE(Saved().isShowNewBest) << "saved along with the new best";

    Seconds(1);
    GameEvents::GetScore.Raise(50);  // 170 beats 120: a new best, but no second celebration
    EXPECT_EQ(hub->Count("OnNewBest"), 1);
    EXPECT_EQ(log.Count("LogAchievedNewBest"), 1);
    EXPECT_EQ(Saved().highScore, 170);

    Seconds(1.45);  // 2.45 s after the first new best
    EXPECT_EQ(hub->Count("OnNewBestSkin"), 0);
    Seconds(0.1);
    const std::vector<std::string> delayed(hub->events.end() - 2, hub->events.end());
    EXPECT_EQ(delayed, (std::vector<std::string>{"PlaySound(BGNewBest)", "OnNewBestSkin"}));
    const auto* music = platform.recorder().LastPlay("BGNewBest");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->loop);

    Seconds(3);
    EXPECT_EQ(hub->Count("OnNewBestSkin"), 1);
    EXPECT_EQ(hub->Count("PlaySound(BGNewBest)"), 1);
}

TEST_F(HighScoreTest, FirstGameShowsTheNewBestAtOnceWithoutCelebrating) {
    // A fresh record (and the first game after the tutorial) holds isShowNewBest = true.
    Start(Record(0, 0, true));
    GameEvents::GetScore.Raise(4);
    EXPECT_EQ(TextOf("HighScoreText"), "4") << "a previous best of 0 shows at once";
    Seconds(3);
    EXPECT_EQ(hub->Count("OnNewBest"), 0);
    EXPECT_EQ(hub->Count("OnNewBestSkin"), 0);
    EXPECT_EQ(log.Count("LogAchievedNewBest"), 0);
}

TEST_F(HighScoreTest, LoadShowsTheBestAtOnceAndNeverCelebrates) {
    Start(Record(2500, 100, false));
    EXPECT_EQ(TextOf("HighScoreText"), "2500");
    Seconds(3);
    EXPECT_EQ(hub->Count("OnNewBest"), 0);
    EXPECT_FALSE(Live().isShowNewBest);
}

}  // namespace
}  // namespace tenfold
