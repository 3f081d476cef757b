#pragma once
// The command line of the `tenfold` binary.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct AppOptions {
    bool help = false;
    bool headless = false;
    std::string dataDir;  // empty: the platform's preference folder
    std::optional<std::uint64_t> seed;
    std::optional<std::string> clock;  // "YYYY-MM-DD HH:MM", local time
    std::string script;
    std::string screenshot;
    std::optional<int> frames;  // frame to capture (with --screenshot) or frames to run
    int windowWidth = 540;
    int windowHeight = 960;
    std::string config;
    std::optional<std::string> dumpSave;     // set (possibly empty = default file) for --dump-save
    std::optional<std::string> restoreSave;  // the JSON file of --restore-save
    int autoplay = 0;                        // games for the autoplay bot to play; 0 = none
    bool autoplayTutorial = false;           // the bot plays the first-play tutorial from a fresh record
    std::string scene;                       // the scene to open first; empty: the app's start scene
    bool autoplayRevive = true;              // the bot watches the revive video when offered (else declines)
    int autoplayHomeEvery = 0;               // every K-th game the bot goes home instead of replaying; 0 = never
};

struct ParseResult {
    AppOptions options;
    std::string error;  // empty when the command line is valid
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

// Parses "YYYY-MM-DD HH:MM" as local time; false when malformed or out of range.
bool ParseLocalClock(const std::string& text, std::int64_t& unixMs);

}  // namespace app
