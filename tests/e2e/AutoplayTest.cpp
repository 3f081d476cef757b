// The autoplay bot as the first integration test of the board: whole games and the tutorial,
// played by pointer input only.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "e2e/RunApp.h"

namespace {

TEST(Autoplay, PlaysWholeGamesWithoutARefusedDrop) {
    auto dir = e2e::FreshFolder("autoplay");
    // The seed is fixed so that a failure can be replayed with the same deals.
    auto run = e2e::RunTenfold("--headless --seed 7 --autoplay 2 --data-dir " + dir.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("game 2: score"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("autoplay: 2 games"), std::string::npos) << run.output;
    // The text on both sides pins the whole count: "refused 10, lines" would not match.
    EXPECT_NE(run.output.find("refused 0, lines"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("was refused"), std::string::npos) << run.output;
}

TEST(Autoplay, PlaysTheTutorialFromAFreshRecord) {
    auto dir = e2e::FreshFolder("autoplay-tutorial");
    auto run = e2e::RunTenfold("--headless --seed 7 --autoplay-tutorial --data-dir " + dir.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("tutorial: all five steps completed"), std::string::npos) << run.output;
    // A second process reads the record back from the same folder, so the checks below see what
    // reached the disk.
    auto dump = e2e::RunTenfold("--dump-save --data-dir " + dir.string());
    // Stop here on failure: parse throws on text that isn't JSON, and output holds stderr as well
    // as stdout.
    ASSERT_EQ(dump.exitCode, 0) << dump.output;
    auto save = nlohmann::json::parse(dump.output);
    EXPECT_EQ(save["isTutorialDone"], true);
    // A finished tutorial leaves the step at 1, not at the last of the five.
    EXPECT_EQ(save["currentTutorialStep"], 1);
    EXPECT_EQ(save["numberOfRotation"], 0);
}

}  // namespace
