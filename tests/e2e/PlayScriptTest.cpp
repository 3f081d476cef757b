// A few drops played by a scenario script on the real game scene, checked in the save file.
#include <filesystem>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "common/ScopedEngineContext.h"
#include "e2e/RunApp.h"
#include "engine/Application.h"
#include "game/state/BinaryDataStream.h"
#include "game/state/GameData.h"

namespace fs = std::filesystem;

namespace {

TEST(PlayScript, DropsLandScoreAndAreSaved) {
    fs::path dir = e2e::FreshFolder("play");
    fs::path data = dir / "data";
    {
        // A game in progress with three 2 x 2 pieces in the tray.
        testing_support::ScopedEngineContext context;
        engine::Application::SetPersistentDataPath(data.string());
        tenfold::GameData record;
        record.isTutorialDone = true;
        (*record.shapeData)[0] = "Shape4";
        (*record.shapeData)[1] = "Shape4";
        (*record.shapeData)[2] = "Shape4";
        ASSERT_FALSE(tenfold::BinaryDataStream::Save(record, "puzzledat"));
    }
    // Board square (row, column) sits at (-450 + 100 column, 540 - 100 row); a held piece floats
    // 180 units above the finger, so a 2 x 2 piece covering rows 8-9 and columns 0-1 is released
    // at (-400, -490). The tray slots sit at x -370, -130 and 110, y -610.
    e2e::WriteText(dir / "play.txt",
                   "tap 0 0   # the home screen's play button\n"
                   "wait 0.6\n"
                   "wait 1\n"
                   "drag -370 -610 -400 -490 0.4\n"
                   "wait 0.6\n"
                   "drag -130 -610 -200 -490 0.4\n"
                   "wait 0.6\n"
                   "drag 110 -610 0 700 0.3   # above the board: flies home\n"
                   "wait 0.6\n"
                   "quit\n");
    auto run =
        e2e::RunTenfold("--headless --seed 1 --data-dir " + data.string() + " --script " + (dir / "play.txt").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;

    auto dump = e2e::RunTenfold("--dump-save --data-dir " + data.string());
    ASSERT_EQ(dump.exitCode, 0) << dump.output;
    nlohmann::json save = nlohmann::json::parse(dump.output);
    std::vector<bool> grid = save["gridStatus"];
    for (int index : {80, 81, 90, 91, 82, 83, 92, 93}) EXPECT_TRUE(grid[static_cast<std::size_t>(index)]) << index;
    EXPECT_EQ(std::count(grid.begin(), grid.end(), true), 8);
    EXPECT_EQ(save["currentScore"], 8);  // one point a square, no line
    EXPECT_TRUE(save["shapeData"][0].is_null());
    EXPECT_TRUE(save["shapeData"][1].is_null());
    EXPECT_EQ(save["shapeData"][2], "Shape4");  // refused: still in the tray
}

}  // namespace
