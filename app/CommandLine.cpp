/*
 * Turns the argument words into an options record or an error message, and supplies the help text.
 * ParseCommandLine walks the words once, checking each value as it is read through the small
 * parsers above it, and stops at the first bad one. Conflicts between options are checked after
 * the walk, so the order of the flags does not matter. When an option is repeated, the last value
 * wins.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstdio>

#include "engine/WallClock.h"

namespace app {
namespace {

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "12x" is refused by the end test. It takes no leading space or plus sign, reports overflow as an
// error, and refuses a minus sign when T is unsigned, which is how a negative seed is turned away.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    if (text.empty()) return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// Splits at the first x: "540x960" gives 540 and 960, while in "540x960x2" the second part "960x2"
// is not a number and fails. The width may already be written when the height is refused, so the
// outputs mean something only on true.
bool ParseWindow(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
    return w >= 90 && h >= 160 && w <= 8192 && h <= 8192;
}

}  // namespace

// Accepts exactly the 16 characters of "YYYY-MM-DD HH:MM" and writes unixMs only on success.
bool ParseLocalClock(const std::string& text, std::int64_t& unixMs) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    char tail = 0;
    // The extra %c catches what the length test cannot: in "2024-01-02 10:3x" the minute reads as
    // 3 and the x becomes a sixth field, so the count is not 5.
    if (text.size() != 16 ||
        std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d%c", &year, &month, &day, &hour, &minute, &tail) != 5) {
        return false;
    }
    // The space in the scan pattern matches any white space, or none, so the separators are
    // checked by position as well.
    if (text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':') return false;
    static constexpr int DAYS[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is tested before it indexes DAYS. The tests below zero are needed because %2d
    // accepts a sign: "-5" in the hour's place reads as -5.
    if (year < 1970 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DAYS[month - 1] || hour > 23 ||
        minute > 59 || hour < 0 || minute < 0) {
        return false;
    }
    // The table lets 29 February through for all years; this refuses it outside leap years, so
    // 2000-02-29 passes and 2100-02-29 does not.
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (month == 2 && day == 29 && !leap) return false;
    unixMs = engine::FromLocalTime(engine::LocalTime{year, month, day, hour, minute, 0, 0});
    return true;
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    AppOptions& o = result.options;
    // Returns a copy of the result with the message set; options read before the error stay filled
    // in.
    auto fail = [&result](std::string message) {
        result.error = std::move(message);
        return result;
    };
    bool autoplayEnding = false;  // a choice of how the bot ends its games was given
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next word and moves i past it, so the loop does not read it again as an
        // option. At the end of the list it leaves out untouched, and the messages then show an
        // empty value.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a bad option later on the line still gives an error.
            o.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--data-dir") {
            if (!value(v) || v.empty()) return fail("--data-dir needs a folder");
            o.dataDir = v;
        } else if (arg == "--seed") {
            std::uint64_t seed = 0;
            if (!value(v) || !ParseNumber(v, seed)) return fail("--seed needs a non-negative integer, got '" + v + "'");
            o.seed = seed;
        } else if (arg == "--clock") {
            // The parse only checks the value here; the text itself is stored and ms is dropped.
            std::int64_t ms = 0;
            if (!value(v) || !ParseLocalClock(v, ms))
                return fail("--clock needs \"YYYY-MM-DD HH:MM\", got '" + v + "'");
            o.clock = v;
        } else if (arg == "--script") {
            if (!value(v) || v.empty()) return fail("--script needs a file");
            o.script = v;
        } else if (arg == "--screenshot") {
            if (!value(v) || v.empty()) return fail("--screenshot needs a file");
            o.screenshot = v;
        } else if (arg == "--frames") {
            int frames = 0;
            if (!value(v) || !ParseNumber(v, frames) || frames < 1)
                return fail("--frames needs a positive integer, got '" + v + "'");
            o.frames = frames;
        } else if (arg == "--window") {
            if (!value(v) || !ParseWindow(v, o.windowWidth, o.windowHeight)) {
                return fail("--window needs WIDTHxHEIGHT (90x160 to 8192x8192), got '" + v + "'");
            }
        } else if (arg == "--config") {
            if (!value(v) || v.empty()) return fail("--config needs a file");
            o.config = v;
        } else if (arg == "--autoplay") {
            int games = 0;
            if (!value(v) || !ParseNumber(v, games) || games < 1)
                return fail("--autoplay needs a positive number of games, got '" + v + "'");
            // A count is at least 1, so the checks after the loop can read 0 as autoplay not asked
            // for.
            o.autoplay = games;
        } else if (arg == "--autoplay-tutorial") {
            o.autoplayTutorial = true;
        } else if (arg == "--scene") {
            if (!value(v) || v.empty()) return fail("--scene needs a scene name");
            o.scene = v;
        } else if (arg == "--autoplay-revive") {
            if (!value(v) || (v != "never" && v != "always"))
                return fail("--autoplay-revive needs never or always, got '" + v + "'");
            o.autoplayRevive = v == "always";
            // Noted apart from the value, since never and always are both valid choices and the
            // check below must know that one was given.
            autoplayEnding = true;
        } else if (arg == "--autoplay-home-every") {
            int every = 0;
            if (!value(v) || !ParseNumber(v, every) || every < 1)
                return fail("--autoplay-home-every needs a positive number of games, got '" + v + "'");
            o.autoplayHomeEvery = every;
            autoplayEnding = true;
        } else if (arg == "--dump-save") {
            // The file is optional: take the next word unless it is another flag.
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
                o.dumpSave = args[++i];
            } else {
                // Set without a name, so the conflict check below still sees that a dump was asked
                // for.
                o.dumpSave = std::string();
            }
        } else if (arg == "--restore-save") {
            if (!value(v) || v.empty()) return fail("--restore-save needs a JSON file");
            o.restoreSave = v;
        } else {
            return fail("unknown option '" + arg + "' (try --help)");
        }
    }
    if (o.restoreSave && o.dumpSave) return fail("--restore-save and --dump-save cannot be combined");
    // Covers the tutorial run too, under the same message.
    if ((o.autoplay > 0 || o.autoplayTutorial) && !o.script.empty())
        return fail("--autoplay and --script cannot be combined");
    if (o.autoplay > 0 && o.autoplayTutorial) return fail("--autoplay and --autoplay-tutorial cannot be combined");
    if (autoplayEnding && o.autoplay == 0)
        return fail("--autoplay-revive and --autoplay-home-every go with --autoplay N");
    if (!o.screenshot.empty() && !o.script.empty())
        return fail("--screenshot and --script cannot be combined; use the script's screenshot command");
    return result;
}

// Written by hand apart from the parser: a new option, limit or default has to be changed in both
// places.
std::string UsageText() {
    return "Usage: tenfold [options]\n"
           "  --headless             run without a window or audio device (virtual clocks)\n"
           "  --data-dir DIR         folder for the save file, settings and logs\n"
           "                         (default: the platform's preference folder)\n"
           "  --seed N               seed of the random source\n"
           "  --clock \"YYYY-MM-DD HH:MM\"  start the (virtual) wall clock at this local time\n"
           "  --script FILE          run a scenario script\n"
           "  --screenshot FILE      render frame N (see --frames, default 1) headless to a PNG and exit\n"
           "  --frames N             frame to capture, or without --screenshot: run N frames and exit\n"
           "  --window WxH           window size in pixels (default 540x960)\n"
           "  --config FILE          configuration file (default: config.json in the data folder)\n"
           "  --dump-save [FILE]     print a save file as JSON (default: the one in the data folder)\n"
           "  --restore-save FILE    write the data folder's save file from JSON as --dump-save prints it\n"
           "  --autoplay N           let the bot play N games by pointer input (with or without --headless)\n"
           "  --autoplay-tutorial    let the bot play the first-play tutorial from a fresh record\n"
           "  --scene NAME           open this scene first (Home, Game) instead of the home screen\n"
           "  --autoplay-revive never|always  whether the bot watches the revive video when offered\n"
           "                         (default always)\n"
           "  --autoplay-home-every K  every K-th game the bot goes home instead of replaying\n"
           "  --help                 this text\n";
}

}  // namespace app
