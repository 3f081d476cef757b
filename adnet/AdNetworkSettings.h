#pragma once
// The simulated network's tuning, read from the `ads.*` configuration keys (engine::Settings).
// Times are seconds of real (unscaled) time; fills are the chance, 0..1, that one load fills.
//
//   ads.latency.interstitial | .rewarded | .appOpen | .banner   0..3600, default 0.5
//   ads.fill.interstitial    | .rewarded | .appOpen | .banner   0..1,    default 1
//   ads.closeDelay     seconds before a full-screen card offers its close button, 0..3600, default 2
//   ads.videoSeconds   length of a rewarded video, above 0 and at most 3600, default 5
//   ads.answerNever    true: loads never end and requests never answer (time-out paths), default false
//
// A value that is not a number (or not a boolean), negative or out of its range is reported in
// one warning line naming the key, and that key's default applies.
#include <array>
#include <cstddef>

namespace adnet {

enum class AdFormat { Interstitial, RewardedVideo, AppOpen, Banner };
inline constexpr std::size_t AD_FORMAT_COUNT = 4;
// The key word of a format in `ads.latency.*` / `ads.fill.*` and in log lines.
const char* AdFormatKey(AdFormat format);

struct AdNetworkSettings {
    static constexpr double DEFAULT_LATENCY = 0.5;
    static constexpr double DEFAULT_FILL = 1;
    static constexpr double DEFAULT_CLOSE_DELAY = 2;
    static constexpr double DEFAULT_VIDEO_SECONDS = 5;
    static constexpr double MAX_SECONDS = 3600;

    std::array<double, AD_FORMAT_COUNT> latency{DEFAULT_LATENCY, DEFAULT_LATENCY, DEFAULT_LATENCY, DEFAULT_LATENCY};
    std::array<double, AD_FORMAT_COUNT> fill{DEFAULT_FILL, DEFAULT_FILL, DEFAULT_FILL, DEFAULT_FILL};
    double closeDelay = DEFAULT_CLOSE_DELAY;
    double videoSeconds = DEFAULT_VIDEO_SECONDS;
    bool answerNever = false;

    double LatencyOf(AdFormat format) const { return latency[static_cast<std::size_t>(format)]; }
    double FillOf(AdFormat format) const { return fill[static_cast<std::size_t>(format)]; }

    // The configured values (engine::Settings of the current context), defaults where a key is
    // missing or bad.
    static AdNetworkSettings FromSettings();
};

}  // namespace adnet
