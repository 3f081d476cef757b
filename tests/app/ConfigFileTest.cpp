/*
 * Loads configuration text and checks which settings it leaves behind. Nested objects become
 * dotted keys, while an array is stored under its own key as compact JSON text. Loading is all or
 * nothing: text that is malformed, too deep or holds a number out of range is reported in the log
 * and sets no key at all.
 */
#include <string>

#include <gtest/gtest.h>

#include "app/ConfigFile.h"
#include "common/ScopedEngineContext.h"
#include "engine/Log.h"
#include "engine/Settings.h"

namespace {

class ConfigFileTest : public ::testing::Test {
protected:
    // Settings are shared state, so each test gets a context of its own.
    testing_support::ScopedEngineContext _context{testing_support::QUIET};
};

// Builds the deeply nested inputs below. The count must not be negative, since the cast would turn
// it into a huge size to reserve.
std::string Repeat(const std::string& text, int times) {
    std::string out;
    out.reserve(text.size() * static_cast<std::size_t>(times));
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

TEST_F(ConfigFileTest, NestedObjectsFlattenIntoDottedKeysAndArraysKeepTheirText) {
    const std::string text = R"({
        "analytics": {"backend": "http", "url": "http://127.0.0.1:1/x", "batch": {"size": 25}},
        "app": {"targetFrameRate": 30, "scale": 0.5, "debug": true, "nothing": null},
        "list": [1, "two", {"three": [3, "\"q\""]}, [], {}],
        "after": "list"
    })";
    ASSERT_EQ(app::LoadConfigText(text, "c.json"), app::ConfigLoad::Loaded);
    EXPECT_EQ(engine::Settings::GetString("analytics.backend"), "http");
    EXPECT_EQ(engine::Settings::GetString("analytics.url"), "http://127.0.0.1:1/x");
    EXPECT_EQ(engine::Settings::GetInt("analytics.batch.size"), 25);
    EXPECT_EQ(engine::Settings::GetInt("app.targetFrameRate"), 30);
    EXPECT_EQ(engine::Settings::GetString("app.scale"), "0.5");
    EXPECT_TRUE(engine::Settings::GetBool("app.debug"));
    // A null is kept as the text "null", so the key exists and is not skipped.
    EXPECT_EQ(engine::Settings::GetString("app.nothing"), "null");
    // The array is written out again without the spaces of the source, and the escaped quotes
    // survive.
    EXPECT_EQ(engine::Settings::GetString("list"), R"([1,"two",{"three":[3,"\"q\""]},[],{}])");
    EXPECT_EQ(engine::Settings::GetString("after"), "list");
    // An object inside an array belongs to the array's text and adds no dotted key.
    EXPECT_FALSE(engine::Settings::Has("list.three"));
}

TEST_F(ConfigFileTest, HostileTextIsReportedAndIgnoredWholeWithoutCrashing) {
    struct Case {
        const char* what;
        std::string text;
        std::string message;
    };
    // Many cases put a valid "x" before the fault, so a loader that stored values as it read would
    // be caught. The limit counts the outer object: 64 nested objects inside it make 65 levels.
    // Positions start at 1: the truncated text has 19 characters and is reported at column 20,
    // just past its end, and the overflowing number at the column of its last digit.
    const Case cases[] = {
        // Well-formed but deep: a recursive reader or writer runs out of stack on these.
        {"objects 10,000 deep", "{\"x\": 1, " + Repeat("\"a\": {", 10000) + Repeat("}", 10001),
         "Config c.json: nested deeper than 64 levels; the file is ignored"},
        {"arrays 100,000 deep", "{\"x\": " + Repeat("[", 100000) + Repeat("]", 100000) + "}",
         "Config c.json: nested deeper than 64 levels"},
        {"one level too deep", "{\"x\": 1, " + Repeat("\"a\": {", 64) + Repeat("}", 65),
         "Config c.json: nested deeper than 64 levels"},
        {"number overflow", "{\"x\": 1,\n \"n\": 1e400}", "Config c.json:2:11: the number 1e400 (n) is out of range"},
        {"overflow in a nested setting", "{\"ads\": {\"closeDelay\": 1e400}}",
         "the number 1e400 (ads.closeDelay) is out of range; the file is ignored"},
        {"negative overflow", "{\"x\": 1, \"n\": [-1e400]}", "the number -1e400 is out of range"},
        {"truncated", "{\"x\": 1, \"a\": {\"b\":", "Config c.json:1:20: not valid JSON"},
        {"top-level array", "[1, 2]", "Config c.json: the top level must be an object"},
        {"top-level string", "\"x\"", "Config c.json: the top level must be an object"},
        {"empty", "", "Config c.json:1:1: not valid JSON"},
        {"bad UTF-8 in a key", "{\"x\": 1, \"\xff\": 2}", "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what an earlier case may have stored, so that the check for "x" speaks for this
        // text alone.
        engine::Settings::Clear();
        engine::LogCapture log;
        EXPECT_EQ(app::LoadConfigText(c.text, "c.json"), app::ConfigLoad::Malformed);
        EXPECT_TRUE(log.Contains(c.message)) << (log.Lines().empty() ? "" : log.Lines().front().second);
        EXPECT_FALSE(engine::Settings::Has("x"));  // nothing of a rejected file is kept
    }
    // 64 levels is the limit itself, and it loads.
    EXPECT_EQ(app::LoadConfigText(Repeat("{\"a\": ", 64) + "7" + Repeat("}", 64), "c.json"), app::ConfigLoad::Loaded);
    // 64 nested objects give a key of 64 names joined by 63 dots.
    EXPECT_EQ(engine::Settings::GetInt(Repeat("a.", 63) + "a"), 7);
}

}  // namespace
