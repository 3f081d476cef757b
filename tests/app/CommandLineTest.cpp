/*
 * Passes argument lists to the command-line parser and checks the options or the error that comes
 * back. Success is an empty error string, and failure is one line that names the offending option.
 * A last test checks the clock text's conversion to milliseconds.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

using app::ParseCommandLine;

namespace {

TEST(CommandLine, AcceptsEveryFlag) {
    auto r = ParseCommandLine({"--headless", "--data-dir", "/tmp/x", "--seed", "42", "--clock", "2026-12-23 08:30",
                               "--screenshot", "a.png", "--frames", "9", "--window", "720x1280", "--config", "c.json"});
    ASSERT_EQ(r.error, "");
    const auto& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.clock, "2026-12-23 08:30");
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_EQ(o.frames, 9);
    EXPECT_EQ(o.windowWidth, 720);
    EXPECT_EQ(o.windowHeight, 1280);
    EXPECT_EQ(o.config, "c.json");
    // The autoplay details are parsed in a second call, together with the --autoplay flag they
    // depend on.
    const auto bot = ParseCommandLine({"--autoplay", "3", "--autoplay-revive", "never", "--autoplay-home-every", "2"});
    ASSERT_EQ(bot.error, "");
    EXPECT_FALSE(bot.options.autoplayRevive);
    EXPECT_EQ(bot.options.autoplayHomeEvery, 2);
    EXPECT_TRUE(ParseCommandLine({"--autoplay", "3"}).options.autoplayRevive) << "watching is the default";
    EXPECT_EQ(ParseCommandLine({"--dump-save"}).options.dumpSave, "");
    EXPECT_EQ(ParseCommandLine({"--dump-save", "f.dat"}).options.dumpSave, "f.dat");
    // The file name after --dump-save is optional, so a following flag must not be swallowed as
    // the name.
    EXPECT_EQ(ParseCommandLine({"--dump-save", "--headless"}).options.dumpSave, "");
}

TEST(CommandLine, RejectsBadInputWithOneClearMessage) {
    struct Case {
        std::vector<std::string> args;
        // Only a part of the message is compared, so the wording around it may change.
        const char* mentions;
    };
    // The clock cases cover days that do not exist (30 February, and 29 February in 2025, which is
    // not a leap year), an hour past 23 and plain words. The last case is an autoplay detail given
    // without --autoplay itself.
    const Case cases[] = {
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"--seed"}, "--seed"},
        {{"--seed", "-4"}, "--seed"},
        {{"--seed", "12abc"}, "--seed"},
        {{"--frames", "0"}, "--frames"},
        {{"--window", "540"}, "--window"},
        {{"--window", "20x20"}, "--window"},
        {{"--clock", "2026-02-30 10:00"}, "--clock"},
        {{"--clock", "2026-12-23 24:00"}, "--clock"},
        {{"--clock", "2025-02-29 10:00"}, "--clock"},
        {{"--clock", "yesterday"}, "--clock"},
        {{"--data-dir"}, "--data-dir"},
        {{"--script", "s.txt", "--screenshot", "a.png"}, "cannot be combined"},
        {{"--autoplay", "2", "--autoplay-revive", "sometimes"}, "--autoplay-revive"},
        {{"--autoplay", "2", "--autoplay-home-every", "0"}, "--autoplay-home-every"},
        {{"--autoplay-revive", "never"}, "go with --autoplay"},
    };
    for (const auto& c : cases) {
        auto r = ParseCommandLine(c.args);
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << c.args[0] << " -> '" << r.error << "'";
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

TEST(CommandLine, LocalClockIsLocalMidnightAware) {
    std::int64_t a = 0, b = 0;
    ASSERT_TRUE(app::ParseLocalClock("2026-12-23 00:00", a));
    ASSERT_TRUE(app::ParseLocalClock("2026-12-24 00:00", b));
    // Both texts are read as local time, and the result is in milliseconds: one day is 86,400,000.
    // This assumes a time zone with no clock change between the two dates.
    EXPECT_EQ(b - a, 24LL * 3600 * 1000);
}

}  // namespace
