// The same seed and clock give the same run: a scripted first launch (the tutorial, three drops
// in the first real game, a pause and the back key) played from fresh data folders leaves the
// same save file, the same analytics file and the same log every time.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "e2e/RunApp.h"

namespace fs = std::filesystem;

namespace {

// A race shows in some runs only. The one this test was written for (the readiness answer against
// the first frame) made one run in four differ; four runs catch it about two times in three.
constexpr int RUNS = 4;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The tutorial's script without its screenshots and its quit, then the first real game: the
// seeded deal's three pieces dropped on the board, an hour and a half away with the game paused,
// and the back key. Board square (row, column) sits at (-450 + 100 column, 540 - 100 row); a held
// piece floats 180 units above the finger.
std::string SessionScript() {
    std::istringstream tutorial(ReadAll(fs::path(TENFOLD_SOURCE_DIR) / "tests/e2e/scripts/tutorial.txt"));
    std::string script;
    for (std::string line; std::getline(tutorial, line);) {
        if (line.starts_with("screenshot ") || line.starts_with("quit")) continue;
        script += line + "\n";
    }
    return script +
           "drag -370 -610 -50 -140 0.4\n"
           "wait 0.6\n"
           "drag -130 -610 -250 -440 0.4\n"
           "wait 0.6\n"
           "drag 110 -610 300 210 0.4\n"
           "wait 1\n"
           "clock +5400\n"
           "pause\n"
           "resume\n"
           "wait 0.5\n"
           "key Escape\n"
           "wait 1\n";
}

// The log lines without what may differ between two identical runs: the data folder's path
// (each run has its own) and the sound bank's synthesis time.
std::vector<std::string> ComparableLog(const std::string& text, const std::string& dataFolder) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        for (auto at = line.find(dataFolder); at != std::string::npos; at = line.find(dataFolder, at)) {
            line.replace(at, dataFolder.size(), "DATA");
        }
        const auto timing = line.find(" synthesized in ");
        if (line.starts_with("SoundBank: ") && timing != std::string::npos) line.erase(timing + 15);
        lines.push_back(line);
    }
    return lines;
}

struct Outcome {
    std::string save;
    std::string analytics;
    std::vector<std::string> log;
};

TEST(RepeatableRun, TheSameSeedAndClockGiveTheSameSaveAnalyticsAndLog) {
    const fs::path dir = e2e::FreshFolder("repeat");
    e2e::WriteText(dir / "session.txt", SessionScript());
    ASSERT_NE(SessionScript().find("drag -130 -610 0 -90"), std::string::npos) << "tutorial script not found";

    std::vector<Outcome> runs;
    for (int i = 0; i < RUNS; ++i) {
        const fs::path data = dir / ("data-" + std::to_string(i));
        auto run = e2e::RunTenfold("--headless --seed 1 --clock \"2026-03-14 09:30\" --data-dir " + data.string() +
                                   " --script " + (dir / "session.txt").string());
        ASSERT_EQ(run.exitCode, 0) << run.output;
        runs.push_back({ReadAll(data / "saves" / "puzzledat.dat"), ReadAll(data / "analytics.jsonl"),
                        ComparableLog(ReadAll(data / "tenfold.log"), data.string())});
    }

    // The session did what it says, so the comparison is not between empty runs.
    const fs::path first = dir / "data-0";
    auto dump = e2e::RunTenfold("--dump-save --data-dir " + first.string());
    ASSERT_EQ(dump.exitCode, 0) << dump.output;
    nlohmann::json save = nlohmann::json::parse(dump.output);
    EXPECT_EQ(save["isTutorialDone"], true);
    EXPECT_GT(save["currentScore"].get<long long>(), 0) << "no drop landed in the real game";
    EXPECT_EQ(save["session"], 0) << "the back key ends the play period";
    EXPECT_NE(runs[0].analytics.find("\"time_in_game_scene\""), std::string::npos) << runs[0].analytics;
    EXPECT_TRUE(std::none_of(runs[0].log.begin(), runs[0].log.end(), [](const std::string& line) {
        return line.starts_with("Script finished");
    })) << "the back key, not the script's end, closed the run";

    for (int i = 1; i < RUNS; ++i) {
        EXPECT_EQ(runs[i].save, runs[0].save) << "save file of run " << i << " differs from run 0";
        EXPECT_EQ(runs[i].analytics, runs[0].analytics) << "analytics of run " << i;
        EXPECT_EQ(runs[i].log, runs[0].log) << "log of run " << i;
    }
}

}  // namespace
