// The daily check-in in the real binary, claimed by a scenario script across simulated dates:
// one claim a calendar day, the next day opens on the next date, and a second claim on the same
// day (and one after the clock was moved back) pays nothing.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "e2e/RunApp.h"

namespace fs = std::filesystem;

namespace {

// Opens the popup, taps a day and closes the popup again.
std::string Claim(int day) {
    return "tap \"CheckinButton\" within 1\nwait 1.2\ntap \"Day" + std::to_string(day) +
           "\" within 1\nwait 0.5\ntap \"Close\" within 1\nwait 0.8\n";
}

TEST(CheckinScript, AScriptClaimsOneDayPerDateAndNothingTwice) {
    const fs::path dir = e2e::FreshFolder("checkin-script");
    const fs::path data = dir / "data";
    const std::string script = "wait 1\n" + Claim(1) + Claim(1) +           // the same day twice
                               "clock \"2026-05-02 09:00\"\n" + Claim(2) +  // the next date opens day 2
                               "clock \"2026-05-01 09:00\"\n" + Claim(2) +  // the clock moved back
                               "clock \"2026-05-02 18:00\"\n" + Claim(2);   // the claimed date again
    e2e::WriteText(dir / "days.txt", script);
    auto run = e2e::RunTenfold("--headless --seed 1 --clock \"2026-05-01 09:00\" --data-dir " + data.string() +
                               " --script " + (dir / "days.txt").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;

    auto dump = e2e::RunTenfold("--dump-save --data-dir " + data.string());
    ASSERT_EQ(dump.exitCode, 0) << dump.output;
    const nlohmann::json save = nlohmann::json::parse(dump.output);
    EXPECT_EQ(save["keys"], 1 + 3) << "day 1 and day 2, once each";
    EXPECT_EQ(save["curCheckinDay"], 2);
    EXPECT_EQ(save["isReceivedDailyBonusToday"], true);
    EXPECT_EQ(save["checkinHistory"][0], true);
    EXPECT_EQ(save["checkinHistory"][1], true);
    EXPECT_EQ(save["checkinHistory"][2], false);
}

}  // namespace
