/*
 * Pins down the text format that app::ParseScript turns into a list of commands, and the errors it
 * gives for lines it cannot take. One long script is parsed, its ops are compared in order, and
 * chosen fields are then read by position. Each script in a table of bad ones must give an error
 * that starts with file and line, and no commands. A last script sits on the accepted limits.
 */
#include <gtest/gtest.h>

#include "app/ScenarioScript.h"

using app::ParseScript;
using app::ScriptOp;

namespace {

TEST(ScenarioScript, ParsesEveryCommandAndSkipsComments) {
    // The final line has no newline and must still become a command, the one at index 18.
    auto r = ParseScript(
        "# a demo\n"
        "wait 1.5\nframes 3\ntap 10 -20\npress 1 2\nmove 3 4\nrelease 5 6\n"
        "drag -300 -720 0 40 0.6   # trailing comment\n"
        "key Escape\ntext \"Ann \\\"A\\\"\"\npause\nresume\nclock +86400\nclock \"2026-12-24 09:00\"\n"
        "\n   \nscreenshot /tmp/a.png\nexpect-log \"Saved # not a comment\" within 2\nexpect-log \"x\"\nquit\n"
        "tap \"AdCloseButton\" within 3\ntap \"Play\"",
        "demo.txt");
    // Has to stop the test on failure: a failed parse leaves no commands, and the indexed reads
    // below would run past the end.
    ASSERT_EQ(r.error, "");
    std::vector<ScriptOp> ops;
    for (const auto& c : r.commands) ops.push_back(c.op);
    // The argument picks the op where a word has two forms: tap with numbers is Tap and with
    // quoted text TapNode, clock with a plus sign is ClockAdvance and with a quoted date ClockSet.
    EXPECT_EQ(ops, (std::vector<ScriptOp>{ScriptOp::Wait, ScriptOp::Frames, ScriptOp::Tap, ScriptOp::Press,
                                          ScriptOp::Move, ScriptOp::Release, ScriptOp::Drag, ScriptOp::Key,
                                          ScriptOp::Text, ScriptOp::Pause, ScriptOp::Resume, ScriptOp::ClockAdvance,
                                          ScriptOp::ClockSet, ScriptOp::Screenshot, ScriptOp::ExpectLog,
                                          ScriptOp::ExpectLog, ScriptOp::Quit, ScriptOp::TapNode, ScriptOp::TapNode}));
    EXPECT_EQ(r.commands[6].numbers[4], 0.6);
    EXPECT_EQ(r.commands[6].line, 8);
    EXPECT_EQ(r.commands[8].text, "Ann \"A\"");
    // 86400 seconds times 1000.
    EXPECT_EQ(r.commands[11].clockMs, 86400000);
    EXPECT_EQ(r.commands[14].text, "Saved # not a comment");
    EXPECT_TRUE(r.commands[14].hasWithin);
    EXPECT_FALSE(r.commands[15].hasWithin);
    EXPECT_EQ(r.commands[17].text, "AdCloseButton");
    // A tap on a node keeps its "within" seconds in numbers[0], where a plain tap has a
    // coordinate; hasWithin tells whether a time was given.
    EXPECT_EQ(r.commands[17].numbers[0], 3);
    EXPECT_TRUE(r.commands[17].hasWithin);
    EXPECT_FALSE(r.commands[18].hasWithin);
}

TEST(ScenarioScript, MalformedLinesNameFileAndLine) {
    struct Case {
        const char* source;
        const char* error;
    };
    // The clock step 9223372036854775 is subtle: times 1000 it still fits a signed 64-bit integer,
    // with 807 to spare, but adding it to a present-day time in milliseconds would overflow. A
    // check on the multiplication alone would let it through.
    const Case cases[] = {
        {"wait\n", "s.txt:1: usage: wait SECONDS"},
        {"wait 1\nwait -1\n", "s.txt:2: usage: wait SECONDS"},
        {"tap 1\n", "s.txt:1: usage: tap X Y"},
        {"tap 1 y\n", "s.txt:1: usage: tap X Y"},
        {"tap \"Play\" 3\n", "s.txt:1: usage: tap \"NODE\" [within SECONDS]"},
        {"tap \"Play\" within -1\n", "s.txt:1: usage: tap \"NODE\""},
        {"tap \"Play\" within 1e300\n", "s.txt:1: seconds '1e300' is out of range"},
        {"frames 1.5\n", "s.txt:1: usage: frames N"},
        {"drag 0 0 1 1\n", "s.txt:1: usage: drag"},
        {"key Hyper\n", "s.txt:1: unknown key 'Hyper'"},
        {"text hello\n", "s.txt:1: usage: text"},
        {"text \"open\n", "s.txt:1: unclosed quote"},
        {"clock 5\n", "s.txt:1: usage: clock +SECONDS"},
        {"clock \"2026-13-01 00:00\"\n", "s.txt:1: bad date"},
        {"expect-log Saved\n", "s.txt:1: expect-log needs its text in double quotes"},
        {"expect-log \"a\" inside 3\n", "s.txt:1: usage: expect-log"},
        {"pause now\n", "s.txt:1: 'pause' takes no arguments"},
        {"# ok\n\nfly 1 2\n", "s.txt:3: unknown command 'fly'"},
        // Numbers that parse but would overflow the arithmetic they feed.
        {"frames 1e300\n", "s.txt:1: frame count '1e300' is out of range"},
        {"wait 1\nclock +9223372036854775\n", "s.txt:2: clock step in seconds '9223372036854775' is out of range"},
        {"tap 1e300 0\n", "s.txt:1: coordinate '1e300' is out of range"},
        {"wait 1e300\n", "s.txt:1: seconds '1e300' is out of range"},
        {"drag 0 0 1 1 1e12\n", "s.txt:1: seconds '1e12' is out of range"},
        {"expect-log \"a\" within 1e300\n", "s.txt:1: seconds '1e300' is out of range"},
    };
    for (const auto& c : cases) {
        auto r = ParseScript(c.source, "s.txt");
        // rfind from position 0 can match only at the start, so the table may leave out the tail
        // of a long usage text.
        EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << c.source << " -> '" << r.error << "'";
        // Good lines before the bad one are dropped too: "wait 1" followed by "wait -1" yields
        // nothing, so no script is left half parsed.
        EXPECT_TRUE(r.commands.empty());
    }
    // The ends of every range are still accepted.
    auto edges = ParseScript("frames 10000000\nclock +3155760000\ntap -100000 100000\nwait 86400\n", "s.txt");
    EXPECT_EQ(edges.error, "");
    // 3155760000 seconds times 1000, far beyond 32 bits. at() throws if the parse failed, where []
    // would read past the end.
    EXPECT_EQ(edges.commands.at(1).clockMs, 3155760000000);
}

}  // namespace
