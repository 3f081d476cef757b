// Whole-program runs of the binary: scripts, screenshots and bad input.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "e2e/RunApp.h"

namespace fs = std::filesystem;
using e2e::FreshFolder;
using e2e::RunTenfold;
using e2e::WriteText;

namespace {

TEST(ScriptRun, HeadlessScriptDrivesInputTakesAScreenshotAndPasses) {
    fs::path dir = FreshFolder("script-ok");
    fs::path shot = dir / "shot.png";
    WriteText(dir / "play.txt",
              "# a short run through every kind of command\n"
              "wait 0.5\nframes 2\ntap 0 0\ndrag -300 -700 200 100 0.3\npress 1 1\nmove 50 50\nrelease 50 50\n"
              "key Enter\ntext \"hi\"\npause\nresume\nclock +3600\nclock \"2027-01-01 10:00\"\n"
              "screenshot " + shot.string() + "\n"
              "expect-log \"Screenshot: " + shot.string() + "\" within 1\n");
    auto r = RunTenfold("--headless --data-dir " + (dir / "data").string() + " --script " + (dir / "play.txt").string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Script finished"), std::string::npos) << r.output;
    ASSERT_TRUE(fs::exists(shot));
    EXPECT_GT(fs::file_size(shot), 1000u);
    EXPECT_TRUE(fs::exists(dir / "data" / "tenfold.log"));
}

TEST(ScriptRun, FailedExpectationExitsOneWithItsLine) {
    fs::path dir = FreshFolder("script-fail");
    WriteText(dir / "fail.txt", "wait 0.1\n\nexpect-log \"never written\" within 0.5\nquit\n");
    auto r = RunTenfold("--headless --data-dir " + (dir / "data").string() + " --script " + (dir / "fail.txt").string());
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("fail.txt:3: expected a log line containing \"never written\""), std::string::npos) << r.output;
}

TEST(ScriptRun, BadInputGetsOneClearLineAndTheRightStatus) {
    fs::path dir = FreshFolder("bad-input");
    WriteText(dir / "bad.txt", "wait 1\ntap here\n");
    WriteText(dir / "bad.json", "{\n  \"font\": {\"path\": 12,\n}\n");
    struct Case {
        std::string args;
        int exitCode;
        std::string mentions;
    };
    const Case cases[] = {
        {"--script " + (dir / "bad.txt").string(), 2, "bad.txt:2: usage: tap X Y"},
        {"--script " + (dir / "missing.txt").string(), 2, "cannot read script"},
        {"--nope", 2, "unknown option '--nope'"},
        {"--frames x", 2, "--frames"},
        {"--headless --frames 1 --config " + (dir / "missing.json").string(), 2, "cannot read config file"},
        // A malformed config is reported with its line and ignored: the run still succeeds.
        {"--headless --frames 3 --data-dir " + (dir / "d").string() + " --config " + (dir / "bad.json").string(), 0,
         "bad.json:3:"},
        // Missing font: one clear line and a failure status, not a crash.
        {"--headless --data-dir " + (dir / "d").string() + " --screenshot " + (dir / "x.png").string() +
             " --config " + (dir / "nofont.json").string(), 1, "font"},
    };
    WriteText(dir / "nofont.json", "{\"font\": {\"path\": \"/nonexistent/font.ttf\"}}");
    for (const auto& c : cases) {
        auto r = RunTenfold(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.mentions), std::string::npos) << c.args << "\n" << r.output;
    }
}

TEST(ScriptRun, HelpListsTheFlags) {
    auto r = RunTenfold("--help");
    EXPECT_EQ(r.exitCode, 0);
    for (const char* flag : {"--headless", "--data-dir", "--seed", "--clock", "--script", "--screenshot", "--frames",
                             "--window", "--config", "--dump-save"}) {
        EXPECT_NE(r.output.find(flag), std::string::npos) << flag;
    }
}

}  // namespace

namespace {

// The same kind of script in a real window (the test command runs the suite under a virtual X
// server; without a display there is nothing to test).
TEST(WindowRun, ScriptRunsInARealWindowAndTakesAScreenshot) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
    fs::path dir = FreshFolder("window");
    fs::path shot = dir / "window.png";
    WriteText(dir / "win.txt", "wait 0.3\ntap 0 0\nscreenshot " + shot.string() + "\nexpect-log \"Screenshot: " +
                                   shot.string() + "\" within 2\nquit\n");
    // The X and GL driver libraries keep allocations until exit, which the leak checker of a
    // sanitizer build would report as ours; leaks are checked in the headless runs.
    auto r = RunTenfold("--window 360x640 --data-dir " + (dir / "data").string() + " --script " +
                            (dir / "win.txt").string(),
                        "ASAN_OPTIONS=detect_leaks=0");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("window"), std::string::npos);
    ASSERT_TRUE(fs::exists(shot)) << r.output;
    EXPECT_GT(fs::file_size(shot), 1000u);
}

}  // namespace
