// The home screen in the real binary: the back key pressed while the play button's press is
// still playing quits the way it always does, and the game scene is never entered.
#include <filesystem>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "e2e/RunApp.h"

namespace fs = std::filesystem;

namespace {

TEST(HomeScript, TheBackKeyDuringThePlayPressQuitsAndSaves) {
    const fs::path dir = e2e::FreshFolder("home-back-key");
    const fs::path data = dir / "data";
    // The punch lasts 0.25 s and the load comes 0.25 s after it: the key lands in the punch.
    e2e::WriteText(dir / "home.txt", "wait 0.5\ntap 0 0\nwait 0.1\nkey Escape\nwait 2\n");
    auto run =
        e2e::RunTenfold("--headless --seed 1 --data-dir " + data.string() + " --script " + (dir / "home.txt").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string log = e2e::ReadText(data / "tenfold.log");
    EXPECT_EQ(log.find("Script finished"), std::string::npos) << "the back key, not the script's end, closed the run";

    auto dump = e2e::RunTenfold("--dump-save --data-dir " + data.string());
    ASSERT_EQ(dump.exitCode, 0) << dump.output;
    const nlohmann::json save = nlohmann::json::parse(dump.output);
    EXPECT_EQ(save["session"], 0) << "the back key ends the play period";
    // The game scene would have dealt the tutorial's first piece on this fresh record.
    for (const auto& slot : save["shapeData"]) EXPECT_TRUE(slot.is_null()) << save["shapeData"];
}

}  // namespace
