/*
 * Reads the network's tuning from string settings and checks each value by itself, so one bad key
 * costs only its own default. FromSettings builds the key names from AdFormatKey and passes them
 * with a default and bounds to ReadNumber or ReadBool. A missing key falls back silently, a bad
 * one with a warning.
 */
#include "adnet/AdNetworkSettings.h"

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/Log.h"
#include "engine/Settings.h"

namespace adnet {
namespace {

struct Bounds {
    double low;
    double high;
    bool lowIncluded;
};

// Stream formatting keeps the warnings short: 0.5 prints as "0.5", where std::to_string would give
// "0.500000".
std::string Text(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

void Refuse(const std::string& key, const std::string& value, const std::string& why, const std::string& fallback) {
    engine::Log::Warning("Ad settings: " + key + " = '" + value + "' " + why + "; using the default " + fallback);
}

// The key's number when it is present and within bounds, else `fallback` (with a warning when
// the key is present).
double ReadNumber(const std::string& key, double fallback, Bounds bounds) {
    if (!engine::Settings::Has(key)) return fallback;
    const std::string text = engine::Settings::GetString(key);
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The whole text must be used up: "2s" stops at the s and is refused. strtod also accepts
    // "inf" and "nan" and turns "1e999" into infinity, hence the isfinite test.
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value)) {
        Refuse(key, text, "is not a number", Text(fallback));
        return fallback;
    }
    if (value < 0) {
        Refuse(key, text, "is negative", Text(fallback));
        return fallback;
    }
    // An open lower bound shuts out the bound itself: 0 for ads.videoSeconds is refused with the
    // range "above 0 to 3600".
    const bool aboveLow = bounds.lowIncluded ? value >= bounds.low : value > bounds.low;
    if (!aboveLow || value > bounds.high) {
        const std::string range =
            (bounds.lowIncluded ? Text(bounds.low) : "above " + Text(bounds.low)) + " to " + Text(bounds.high);
        Refuse(key, text, "is out of range (" + range + ")", Text(fallback));
        return fallback;
    }
    return value;
}

bool ReadBool(const std::string& key, bool fallback) {
    if (!engine::Settings::Has(key)) return fallback;
    const std::string text = engine::Settings::GetString(key);
    // The match is exact, so "True" or "yes" is refused with a warning.
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    Refuse(key, text, "is not a boolean (true or false)", fallback ? "true" : "false");
    return fallback;
}

}  // namespace

const char* AdFormatKey(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::RewardedVideo: return "rewarded";
        case AdFormat::AppOpen: return "appOpen";
        case AdFormat::Banner: return "banner";
    }
    // Reached only by a value outside the enum.
    return "?";
}

AdNetworkSettings AdNetworkSettings::FromSettings() {
    AdNetworkSettings s;
    constexpr Bounds SECONDS{0, MAX_SECONDS, true};
    constexpr Bounds SHARE{0, 1, true};
    // The index doubles as the enum value, so AD_FORMAT_COUNT and AdFormatKey must keep up with
    // AdFormat. Index 1, for instance, reads ads.latency.rewarded and ads.fill.rewarded.
    for (std::size_t i = 0; i < AD_FORMAT_COUNT; ++i) {
        const std::string format = AdFormatKey(static_cast<AdFormat>(i));
        s.latency[i] = ReadNumber("ads.latency." + format, DEFAULT_LATENCY, SECONDS);
        s.fill[i] = ReadNumber("ads.fill." + format, DEFAULT_FILL, SHARE);
    }
    s.closeDelay = ReadNumber("ads.closeDelay", DEFAULT_CLOSE_DELAY, SECONDS);
    s.videoSeconds = ReadNumber("ads.videoSeconds", DEFAULT_VIDEO_SECONDS, Bounds{0, MAX_SECONDS, false});
    s.answerNever = ReadBool("ads.answerNever", false);
    return s;
}

}  // namespace adnet
