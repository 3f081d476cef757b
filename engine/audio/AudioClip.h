#pragma once
// A sound as 16-bit signed PCM samples, interleaved stereo at 44100 Hz. Clips are synthesized in
// code at start-up (no sound files are shipped).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    static constexpr int SAMPLE_RATE = 44100;
    static constexpr int CHANNELS = 2;

    std::string name;
    std::vector<std::int16_t> samples;  // interleaved L, R

    double LengthSeconds() const { return static_cast<double>(samples.size()) / (SAMPLE_RATE * CHANNELS); }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
