// Whole-program runs of the binary: scripts, screenshots and bad input.
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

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
              "screenshot " +
                  shot.string() +
                  "\n"
                  "expect-log \"Screenshot: " +
                  shot.string() + "\" within 1\n");
    auto r =
        RunTenfold("--headless --data-dir " + (dir / "data").string() + " --script " + (dir / "play.txt").string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Script finished"), std::string::npos) << r.output;
    ASSERT_TRUE(fs::exists(shot));
    EXPECT_GT(fs::file_size(shot), 1000u);
    EXPECT_TRUE(fs::exists(dir / "data" / "tenfold.log"));
}

TEST(ScriptRun, FailedExpectationExitsOneWithItsLine) {
    fs::path dir = FreshFolder("script-fail");
    WriteText(dir / "fail.txt", "wait 0.1\n\nexpect-log \"never written\" within 0.5\nquit\n");
    auto r =
        RunTenfold("--headless --data-dir " + (dir / "data").string() + " --script " + (dir / "fail.txt").string());
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("fail.txt:3: expected a log line containing \"never written\""), std::string::npos)
        << r.output;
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
        // Hostile config files are reported and ignored: no stack overflow, no uncaught throw.
        {"--headless --frames 3 --data-dir " + (dir / "d").string() + " --config " + (dir / "deep.json").string(), 0,
         "deep.json: nested deeper than 64 levels"},
        {"--headless --frames 3 --data-dir " + (dir / "d").string() + " --config " + (dir / "arrays.json").string(), 0,
         "arrays.json: nested deeper than 64 levels"},
        {"--headless --frames 3 --data-dir " + (dir / "d").string() + " --config " + (dir / "huge.json").string(), 0,
         "the number 1e400 (n) is out of range"},
        {"--headless --frames 3 --data-dir " + (dir / "d").string() + " --config /dev/zero", 2,
         "cannot read config file /dev/zero: not a regular file"},
        // Script numbers that would overflow are malformed lines.
        {"--headless --script " + (dir / "frames.txt").string(), 2,
         "frames.txt:1: frame count '1e300' is out of range"},
        {"--headless --script " + (dir / "clock.txt").string(), 2, "clock.txt:2: clock step in seconds"},
        {"--headless --script /dev/zero", 2, "cannot read script /dev/zero: not a regular file"},
        {"--headless --frames 1 --scene Nowhere --data-dir " + (dir / "d").string(), 2, "no scene named 'Nowhere'"},
        {"--scene", 2, "--scene needs a scene name"},
        // An empty script runs and ends.
        {"--headless --data-dir " + (dir / "d").string() + " --script " + (dir / "empty.txt").string(), 0,
         "Script finished"},
        // A screenshot that cannot be written fails the run.
        {"--headless --data-dir " + (dir / "d").string() + " --screenshot /dev/full", 1,
         "Screenshot failed: /dev/full"},
        {"--headless --data-dir " + (dir / "d").string() + " --screenshot " + (dir / "none" / "x.png").string(), 1,
         "Screenshot failed"},
        // Missing font: one clear line and a failure status, not a crash.
        {"--headless --data-dir " + (dir / "d").string() + " --screenshot " + (dir / "x.png").string() + " --config " +
             (dir / "nofont.json").string(),
         1, "font"},
    };
    WriteText(dir / "nofont.json", "{\"font\": {\"path\": \"/nonexistent/font.ttf\"}}");
    // Well-formed, so only the depth is wrong with them.
    std::string deep;
    for (int i = 0; i < 10000; ++i) deep += "{\"a\":";
    deep += "1" + std::string(10000, '}');
    const std::string arrays = "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    WriteText(dir / "deep.json", deep);
    WriteText(dir / "arrays.json", arrays);
    WriteText(dir / "huge.json", "{\"n\": 1e400}");
    WriteText(dir / "frames.txt", "frames 1e300\n");
    WriteText(dir / "clock.txt", "wait 0.1\nclock +9223372036854775\n");
    WriteText(dir / "empty.txt", "");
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
                             "--window", "--config", "--dump-save", "--scene"}) {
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
    WriteText(dir / "win.txt", "wait 0.3\ntap 0 0\nscreenshot " + shot.string() +
                                   "\nexpect-log \"Screenshot: " + shot.string() + "\" within 2\nquit\n");
    // The X and GL driver libraries keep allocations until exit, which the leak checker of a
    // sanitizer build would report as ours; leaks are checked in the headless runs.
    auto r =
        RunTenfold("--window 360x640 --data-dir " + (dir / "data").string() + " --script " + (dir / "win.txt").string(),
                   "ASAN_OPTIONS=detect_leaks=0");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("window"), std::string::npos);
    ASSERT_TRUE(fs::exists(shot)) << r.output;
    EXPECT_GT(fs::file_size(shot), 1000u);
}

}  // namespace
