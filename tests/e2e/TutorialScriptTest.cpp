// The first-play tutorial played by a scenario script on a fresh data folder, pointer input only,
// then the save file checked: the first real game on a clean record.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "e2e/RunApp.h"

namespace fs = std::filesystem;

namespace {

// The script with its screenshot folder filled in.
std::string TutorialScript(const fs::path& screenshots) {
    std::ifstream in(fs::path(TENFOLD_SOURCE_DIR) / "tests/e2e/scripts/tutorial.txt");
    std::stringstream text;
    text << in.rdbuf();
    std::string script = text.str();
    const std::string mark = "@OUT@";
    for (auto at = script.find(mark); at != std::string::npos; at = script.find(mark, at)) {
        script.replace(at, mark.size(), screenshots.string());
    }
    return script;
}

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

TEST(TutorialScript, AFirstLaunchPlaysTheFiveStepsIntoARealGame) {
    fs::path dir = e2e::FreshFolder("tutorial");
    fs::path data = dir / "data";
    e2e::WriteText(dir / "tutorial.txt", TutorialScript(dir));
    ASSERT_NE(Count(TutorialScript(dir), "drag "), 0u) << "script not found";

    auto run = e2e::RunTenfold("--headless --seed 3 --data-dir " + data.string() + " --script " +
                               (dir / "tutorial.txt").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Count(run.output, "AAA -keys"), 1u) << "one turned piece placed, at step 4\n" << run.output;
    EXPECT_EQ(Count(run.output, "There is no shape selected!"), 0u) << run.output;
    for (const char* shot :
         {"tutorial-1.png", "tutorial-2.png", "tutorial-3.png", "tutorial-4.png", "tutorial-4-rotate-mode.png",
          "tutorial-4-turned.png", "tutorial-5.png", "tutorial-5-parked.png", "tutorial-done.png"}) {
        EXPECT_TRUE(fs::exists(dir / shot)) << shot;
    }

    auto dump = e2e::RunTenfold("--dump-save --data-dir " + data.string());
    ASSERT_EQ(dump.exitCode, 0) << dump.output;
    nlohmann::json save = nlohmann::json::parse(dump.output);
    EXPECT_EQ(save["isTutorialDone"], true);
    EXPECT_EQ(save["currentTutorialStep"], 1);
    EXPECT_EQ(save["numberOfRotation"], 0);
    EXPECT_EQ(save["highScore"], 0) << "the tutorial's points do not count";
    EXPECT_EQ(save["currentScore"], 0);
    std::vector<bool> grid = save["gridStatus"];
    EXPECT_EQ(std::count(grid.begin(), grid.end(), true), 0);
    // The first real game has dealt its tray; the hold slot is empty.
    for (int slot = 0; slot < 3; ++slot) EXPECT_TRUE(save["shapeData"][slot].is_string()) << slot;
    EXPECT_TRUE(save["shapeData"][3].is_null());
}

}  // namespace
