// The ad network in whole-program runs: its settings come from the config file, and scripts tap
// what is on screen by node name.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "e2e/RunApp.h"

namespace fs = std::filesystem;
using e2e::FreshFolder;
using e2e::RunTenfold;
using e2e::WriteText;

namespace {

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(AdNetworkRun, ScriptsTapNodesByNameAndABadAdSettingIsOneWarning) {
    fs::path dir = FreshFolder("ad-network-run");
    WriteText(dir / "config.json", R"({"ads": {"fill": {"banner": "lots"}, "closeDelay": 1}})");
    WriteText(dir / "tap.txt", "wait 0.5\ntap \"RotateButton\" within 1\ntap \"AdCloseButton\" within 0.2\n");
    auto r = RunTenfold("--headless --data-dir " + (dir / "data").string() + " --config " +
                        (dir / "config.json").string() + " --script " + (dir / "tap.txt").string());
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("tap.txt:3: no active node named \"AdCloseButton\" within 0.2"), std::string::npos)
        << r.output;  // the line before found its node and went on
    const std::string log = ReadText(dir / "data" / "tenfold.log");
    EXPECT_NE(log.find("Ad settings: ads.fill.banner = 'lots' is not a number; using the default 1"), std::string::npos)
        << log;
    EXPECT_EQ(log.find("ads.closeDelay"), std::string::npos) << "a good value is not reported";
}

}  // namespace
