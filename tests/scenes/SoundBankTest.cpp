// The game's synthesized sounds: every clip has sound in it, effects are short, and the two music
// tracks are 8 to 20 s long and loop without a seam.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "scenes/SoundBank.h"

namespace scenes {
namespace {

double Rms(const engine::AudioClip& clip) {
    double sum = 0;
    for (std::int16_t s : clip.samples) sum += (s / 32768.0) * (s / 32768.0);
    return clip.samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(clip.samples.size()));
}

TEST(SoundBank, EffectsAreShortAndAudible) {
    const SoundBank& bank = SoundBank::Get();
    for (std::string_view name : SoundBank::EFFECTS) {
        engine::AudioClipPtr clip = bank.Clip(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->LengthSeconds(), 0.02) << name;
        EXPECT_LT(clip->LengthSeconds(), 2.0) << name;
        EXPECT_GT(Rms(*clip), 0.02) << name;
    }
    // The count-up tick repeats 15 times a second, so it must be over before the next one.
    EXPECT_LT(bank.Clip("Score")->LengthSeconds(), 1.0 / 15);
    EXPECT_FALSE(bank.Clip("Nothing"));
}

TEST(SoundBank, MusicLoopsAreLongAndSeamless) {
    const SoundBank& bank = SoundBank::Get();
    for (std::string_view name : SoundBank::MUSIC) {
        engine::AudioClipPtr clip = bank.Clip(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_GE(clip->LengthSeconds(), 8.0) << name;
        EXPECT_LE(clip->LengthSeconds(), 20.0) << name;
        EXPECT_GT(Rms(*clip), 0.05) << name;

        const auto& s = clip->samples;
        int largestStep = 0;
        for (std::size_t i = 2; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 2]));
        for (int channel = 0; channel < 2; ++channel) {
            EXPECT_LE(std::abs(s[channel] - s[s.size() - 2 + channel]), largestStep) << name;
        }
        // Sound at the very start: the pads and echoes of the last bar ring on into it.
        double head = 0;
        for (std::size_t i = 0; i < 400; ++i) head = std::max(head, std::abs(s[i]) / 32768.0);
        EXPECT_GT(head, 0.01) << name;
    }
}

}  // namespace
}  // namespace scenes
