/*
 * Turns script text into a flat list of commands, so that the caller gets either the complete list
 * or one error. LoadScript reads the file and passes its text to ParseScript, which goes line by
 * line: Tokenize splits the line, the first word picks a branch, and Number and Within check and
 * store the values. The first bad line ends the parse and empties the list, so a partial script
 * never comes back. A flag for each word records whether it was quoted, because some commands read
 * a quoted word differently from a bare one.
 */
#include "app/ScenarioScript.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <optional>

#include "app/CommandLine.h"
#include "engine/FileSystem.h"

namespace app {
namespace {

// Splits a line into words; "quoted text" is one word (with \" and \\ escapes). False when a
// quote is not closed.
bool Tokenize(std::string_view line, std::vector<std::string>& words, std::vector<bool>& quoted) {
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            // A comment starts only where a new word could: in `a#b` the '#' stays part of the
            // bare word, and inside quotes it is plain text.
            break;
        } else if (c == '"') {
            std::string word;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                // The character after a backslash is taken as it is, so \n gives the letter n. A
                // backslash at the very end of the line is kept as text, and the quote then counts
                // as unclosed.
                if (d == '\\' && i < line.size()) {
                    word += line[i++];
                } else if (d == '"') {
                    closed = true;
                    break;
                } else {
                    word += d;
                }
            }
            if (!closed) return false;
            words.push_back(std::move(word));
            // Must grow in step with `words`, since callers index both alike. An empty "" still
            // gives a word, and the closing quote ends it without a blank: `"a"b` is two words.
            quoted.push_back(true);
        } else {
            std::size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
            words.emplace_back(line.substr(start, i - start));
            quoted.push_back(false);
        }
    }
    return true;
}

std::optional<double> Number(const std::string& word) {
    // Without this check an empty word would pass as 0: strtod would stop at its start, which is
    // also its end.
    if (word.empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(word.c_str(), &end);
    // The whole word must be used up, so "5s" is refused. The finite test refuses "inf", "nan" and
    // values such as "1e999" that overflow to infinity.
    if (end != word.c_str() + word.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// The ranges script numbers must lie in before any arithmetic: wide enough for every real script,
// narrow enough that counting frames, converting to float canvas units or adding milliseconds to
// the clock cannot overflow.
struct Range {
    // Both limits are themselves allowed.
    double low, high;
    const char* what;
};
constexpr Range COORDINATE{-100000, 100000, "coordinate"};
constexpr Range SECONDS{0, 86400, "seconds"};
constexpr Range FRAMES{0, 10000000, "frame count"};
constexpr Range CLOCK_SECONDS{0, 3155760000, "clock step in seconds"};  // 100 years

std::string OutOfRange(const Range& range, const std::string& word) {
    // The limits are cut to whole numbers for the message, as to_string on a double would print
    // 86400.000000.
    auto text = [](double v) { return std::to_string(static_cast<long long>(v)); };
    return std::string(range.what) + " '" + word + "' is out of range (" + text(range.low) + " to " + text(range.high) +
           ")";
}

// The optional "within SECONDS" from word `at` on, which must end the line. False when the words
// do not read so; `rangeError` tells when only the number is out of range.
bool Within(const std::vector<std::string>& w, std::size_t at, ScriptCommand& cmd, std::string& rangeError) {
    if (w.size() == at) return true;
    if (w.size() != at + 2 || w[at] != "within") return false;
    auto v = Number(w[at + 1]);
    // A negative number leaves `rangeError` empty, so the caller reports its usage text instead of
    // a range.
    if (!v || *v < 0) return false;
    if (*v > SECONDS.high) {
        rangeError = OutOfRange(SECONDS, w[at + 1]);
        return false;
    }
    cmd.hasWithin = true;
    // Slot 0 is free here: the commands that take "within" have no other numbers.
    cmd.numbers[0] = *v;
    return true;
}

}  // namespace

ScriptParseResult ParseScript(std::string_view source, const std::string& fileName) {
    ScriptParseResult result;
    int lineNumber = 0;
    std::size_t pos = 0;
    // The test is <= so that an empty source, or the empty rest after a final newline, still
    // passes through once. For "wait 1\n" (7 characters) the second round starts at 7, finds an
    // empty line and breaks.
    while (pos <= source.size()) {
        std::size_t end = source.find('\n', pos);
        if (end == std::string_view::npos) end = source.size();
        std::string_view line = source.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        auto fail = [&](const std::string& message) {
            result.error = fileName + ":" + std::to_string(lineNumber) + ": " + message;
            result.commands.clear();
            return result;
        };

        std::vector<std::string> w;
        std::vector<bool> quoted;
        if (!Tokenize(line, w, quoted)) return fail("unclosed quote");
        if (w.empty()) {
            if (end == source.size()) break;
            continue;
        }
        ScriptCommand cmd;
        cmd.line = lineNumber;
        // Whether the command name itself was quoted is not checked, so `"wait" 1` works like
        // `wait 1`.
        const std::string& name = w[0];
        // Reads `count` numbers after the command name; `ranges` has one entry per number (or one
        // for all). A number that parses but lies outside its range is reported as such.
        std::string rangeError;
        auto numbers = [&](std::size_t count, std::initializer_list<Range> ranges) -> bool {
            if (w.size() != count + 1) return false;
            for (std::size_t k = 0; k < count; ++k) {
                auto v = Number(w[k + 1]);
                // When there are fewer ranges than numbers the last range serves for the rest:
                // `tap X Y` passes one range, and both k = 0 and k = 1 pick index 0.
                const Range& range = ranges.begin()[std::min(k, ranges.size() - 1)];
                // Where the range starts at zero or above, a minus sign is a usage error: `wait
                // -1` shows the usage text, while `tap -200000 0` goes on to the range message.
                if (!v || (range.low >= 0 && *v < 0)) return false;
                if (*v < range.low || *v > range.high) {
                    rangeError = OutOfRange(range, w[k + 1]);
                    return false;
                }
                cmd.numbers[k] = *v;
            }
            return true;
        };
        // A range message, once set, wins over the usage text because it names the exact word at
        // fault.
        auto usage = [&](const std::string& text) { return fail(rangeError.empty() ? "usage: " + text : rangeError); };

        if (name == "wait") {
            cmd.op = ScriptOp::Wait;
            if (!numbers(1, {SECONDS})) return usage("wait SECONDS");
        } else if (name == "frames") {
            cmd.op = ScriptOp::Frames;
            // The count must be whole: 2.5 passes the range check but differs from its floor, 2,
            // and gives the usage text.
            if (!numbers(1, {FRAMES}) || cmd.numbers[0] != std::floor(cmd.numbers[0])) return usage("frames N");
        } else if (name == "tap" && w.size() >= 2 && quoted[1]) {
            // This branch has to stand before the plain `tap`, which would try to read the node
            // name as a coordinate.
            cmd.op = ScriptOp::TapNode;
            cmd.text = w[1];
            if (!Within(w, 2, cmd, rangeError)) return usage("tap \"NODE\" [within SECONDS]");
        } else if (name == "tap" || name == "press" || name == "move" || name == "release") {
            cmd.op = name == "tap"     ? ScriptOp::Tap
                     : name == "press" ? ScriptOp::Press
                     : name == "move"  ? ScriptOp::Move
                                       : ScriptOp::Release;
            if (!numbers(2, {COORDINATE})) return usage(name + " X Y");
        } else if (name == "drag") {
            cmd.op = ScriptOp::Drag;
            // The first four numbers are the two end points and the fifth, in slot 4, is the
            // duration with its own range.
            if (!numbers(5, {COORDINATE, COORDINATE, COORDINATE, COORDINATE, SECONDS})) {
                return usage("drag X1 Y1 X2 Y2 SECONDS");
            }
        } else if (name == "key") {
            cmd.op = ScriptOp::Key;
            if (w.size() != 2) return fail("usage: key NAME");
            cmd.key = engine::KeyFromName(w[1]);
            if (cmd.key == engine::Key::Unknown) return fail("unknown key '" + w[1] + "'");
        } else if (name == "text") {
            cmd.op = ScriptOp::Text;
            // The quotes are required even for a single word, and `text ""` is accepted with empty
            // text.
            if (w.size() != 2 || !quoted[1]) return fail("usage: text \"...\"");
            cmd.text = w[1];
        } else if (name == "pause" || name == "resume" || name == "quit") {
            cmd.op = name == "pause" ? ScriptOp::Pause : name == "resume" ? ScriptOp::Resume : ScriptOp::Quit;
            if (w.size() != 1) return fail("'" + name + "' takes no arguments");
        } else if (name == "clock") {
            if (w.size() != 2) return fail("usage: clock +SECONDS or clock \"YYYY-MM-DD HH:MM\"");
            if (quoted[1]) {
                cmd.op = ScriptOp::ClockSet;
                if (!ParseLocalClock(w[1], cmd.clockMs))
                    return fail("bad date '" + w[1] + "', want \"YYYY-MM-DD HH:MM\"");
            } else {
                cmd.op = ScriptOp::ClockAdvance;
                // The plus sign is required and needs something after it. Number sees only the
                // rest, so "+-5" parses as -5 and is refused below.
                auto v = w[1].size() > 1 && w[1][0] == '+' ? Number(w[1].substr(1)) : std::nullopt;
                if (!v || *v < 0) return fail("usage: clock +SECONDS");
                if (*v > CLOCK_SECONDS.high) return fail(OutOfRange(CLOCK_SECONDS, w[1].substr(1)));
                // Rounded to the nearest millisecond: +1.5 gives 1500 and +0.0004 gives 0. The
                // range check above keeps the product far inside 64 bits.
                cmd.clockMs = static_cast<std::int64_t>(std::llround(*v * 1000));
            }
        } else if (name == "screenshot") {
            cmd.op = ScriptOp::Screenshot;
            if (w.size() != 2) return fail("usage: screenshot FILE");
            cmd.text = w[1];
        } else if (name == "expect-log") {
            cmd.op = ScriptOp::ExpectLog;
            if (w.size() < 2 || !quoted[1]) return fail("expect-log needs its text in double quotes");
            cmd.text = w[1];
            if (!Within(w, 2, cmd, rangeError)) return usage("expect-log \"TEXT\" [within SECONDS]");
        } else {
            return fail("unknown command '" + name + "'");
        }
        result.commands.push_back(std::move(cmd));
        if (end == source.size()) break;
    }
    return result;
}

ScriptParseResult LoadScript(const std::string& path) {
    std::string text;
    const engine::FileSystem::ReadResult read = engine::FileSystem::ReadRegularFile(path, MAX_SCRIPT_BYTES, text);
    if (!read) {
        ScriptParseResult result;
        // No line number here, since the failure concerns the file as a whole.
        result.error = "cannot read script " + path + ": " + read.reason;
        return result;
    }
    // The path doubles as the file name at the front of each parse error.
    return ParseScript(text, path);
}

}  // namespace app
