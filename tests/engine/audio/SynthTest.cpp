// The synth renders notes into clips of the right length, with sound in them, at the pitch asked
// for, without clipping, the same every time, and loops that wrap their tails onto the start.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/Synth.h"

using namespace engine;

namespace {

constexpr int RATE = AudioClip::SAMPLE_RATE;

// Root mean square of one channel over [fromSecond, toSecond), full scale = 1.
double Rms(const AudioClip& clip, int channel, double fromSecond, double toSecond) {
    const std::size_t frames = clip.samples.size() / 2;
    const auto from = static_cast<std::size_t>(fromSecond * RATE);
    const auto to = std::min(frames, static_cast<std::size_t>(toSecond * RATE));
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) {
        const double v = clip.samples[2 * i + channel] / 32768.0;
        sum += v * v;
    }
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
}

// Upward zero crossings per second of the left channel over [fromSecond, toSecond).
double CrossingsPerSecond(const AudioClip& clip, double fromSecond, double toSecond) {
    const auto from = static_cast<std::size_t>(fromSecond * RATE);
    const auto to = static_cast<std::size_t>(toSecond * RATE);
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        if (clip.samples[2 * (i - 1)] < 0 && clip.samples[2 * i] >= 0) ++crossings;
    }
    return crossings / (toSecond - fromSecond);
}

SynthNote Note(Waveform wave, float start, float hold, float hz, float volume = 0.5f) {
    SynthNote n;
    n.wave = wave;
    n.startSeconds = start;
    n.holdSeconds = hold;
    n.frequency = hz;
    n.volume = volume;
    n.envelope = {0.005f, 0.05f, 0.7f, 0.1f};
    return n;
}

}  // namespace

TEST(Synth, OneShotLastsUntilTheLastReleaseAndEcho) {
    struct Case {
        float start, hold, release, echoDelay;
        int echoRepeats;
        double seconds;
    };
    const Case cases[] = {
        {0, 0.2f, 0.1f, 0, 0, 0.3},
        {0.25f, 0.1f, 0.05f, 0, 0, 0.4},
        {0, 0.2f, 0.1f, 0.1f, 3, 0.6},
    };
    for (const Case& c : cases) {
        SynthNote n = Note(Waveform::Sine, c.start, c.hold, 440);
        n.envelope.release = c.release;
        Synth synth = Synth::OneShot();
        synth.Add(Note(Waveform::Sine, 0, 0.05f, 660)).Add(n).SetEcho({c.echoDelay, 0.4f, c.echoRepeats});
        AudioClip clip = synth.Render("x");
        EXPECT_EQ(clip.name, "x");
        EXPECT_EQ(clip.samples.size(), static_cast<std::size_t>(std::lround(c.seconds * RATE)) * 2)
            << "start " << c.start << " echo " << c.echoRepeats;
        EXPECT_NEAR(clip.LengthSeconds(), c.seconds, 1e-4);
    }
    EXPECT_TRUE(Synth::OneShot().Render("empty").samples.empty());
}

TEST(Synth, EveryWaveformSoundsAtItsPitchAndPan) {
    const Waveform waves[] = {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw, Waveform::Noise};
    for (Waveform wave : waves) {
        SynthNote n = Note(wave, 0, 0.5f, 220);
        n.pan = -1;  // hard left
        AudioClip clip = Synth::OneShot().Add(n).Render("w");
        EXPECT_GT(Rms(clip, 0, 0.1, 0.4), 0.1) << static_cast<int>(wave);
        EXPECT_LT(Rms(clip, 1, 0.1, 0.4), 1e-3) << "hard left leaves the right channel silent";
        if (wave != Waveform::Noise) {
            EXPECT_NEAR(CrossingsPerSecond(clip, 0.1, 0.4), 220, 8) << static_cast<int>(wave);
        }
    }
    // The release fades to silence: the last few milliseconds are all but quiet.
    AudioClip clip = Synth::OneShot().Add(Note(Waveform::Saw, 0, 0.2f, 300)).Render("fade");
    EXPECT_LT(Rms(clip, 0, clip.LengthSeconds() - 0.005, clip.LengthSeconds()), 0.002);
}

TEST(Synth, SweepGlidesFromTheStartPitchToTheEndPitch) {
    SynthNote n = Note(Waveform::Sine, 0, 1.0f, 200);
    n.frequencyEnd = 800;
    AudioClip clip = Synth::OneShot().Add(n).Render("sweep");
    EXPECT_NEAR(CrossingsPerSecond(clip, 0.0, 0.1), 215, 20);    // 200 Hz gliding up a little
    EXPECT_NEAR(CrossingsPerSecond(clip, 0.45, 0.55), 400, 20);  // exponential: halfway is 400 Hz
    EXPECT_NEAR(CrossingsPerSecond(clip, 0.9, 1.0), 745, 30);
}

TEST(Synth, LoudMixesAreScaledDownNotClipped) {
    Synth synth = Synth::OneShot();
    for (int i = 0; i < 12; ++i) synth.Add(Note(Waveform::Square, 0, 0.3f, 110.f * static_cast<float>(i + 1), 0.9f));
    AudioClip clip = synth.Render("loud");
    int peak = 0;
    for (std::int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_LE(peak, static_cast<int>(0.98 * 32767) + 1);
    EXPECT_GT(peak, static_cast<int>(0.9 * 32767));

    // A quiet mix keeps its level.
    AudioClip quiet = Synth::OneShot().Add(Note(Waveform::Sine, 0, 0.3f, 440, 0.1f)).Render("quiet");
    peak = 0;
    for (std::int16_t s : quiet.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_NEAR(peak / 32767.0, 0.1 * std::cos(3.14159265 / 4), 0.01);  // centre pan: -3 dB per side
}

TEST(Synth, RendersTheSameSamplesEveryTime) {
    Synth synth = Synth::OneShot();
    synth.Add(Note(Waveform::Noise, 0, 0.2f, 1)).Add(Note(Waveform::Saw, 0.05f, 0.2f, 330)).SetEcho({0.05f, 0.5f, 2});
    EXPECT_EQ(synth.Render("a").samples, synth.Render("b").samples);
}

TEST(Synth, LoopIsExactlyItsLengthAndWrapsItsTailOntoTheStart) {
    // A note that starts 0.1 s before the end rings on past it, and the echo repeats it later still.
    Synth synth = Synth::Loop(1.0);
    SynthNote late = Note(Waveform::Sine, 0.9f, 0.2f, 440);
    late.envelope.release = 0.2f;
    synth.Add(Note(Waveform::Triangle, 0.2f, 0.2f, 330)).Add(late).SetEcho({0.15f, 0.5f, 2});
    AudioClip clip = synth.Render("loop");
    ASSERT_EQ(clip.samples.size(), static_cast<std::size_t>(RATE) * 2);
    EXPECT_GT(Rms(clip, 0, 0.0, 0.1), 0.05) << "the tail sounds at the start";

    // Played round, the seam from the last frame to the first is no bigger a step than the
    // largest step inside the clip: nothing was cut off at the end.
    int largestStep = 0;
    for (std::size_t i = 2; i < clip.samples.size(); ++i) {
        largestStep = std::max(largestStep, std::abs(clip.samples[i] - clip.samples[i - 2]));
    }
    for (int channel = 0; channel < 2; ++channel) {
        const int seam = std::abs(clip.samples[channel] - clip.samples[clip.samples.size() - 2 + channel]);
        EXPECT_LE(seam, largestStep) << "channel " << channel;
    }
    // The same notes rendered as a one-shot ring past the 1 s mark instead.
    AudioClip once = Synth::OneShot().Add(late).Render("once");
    EXPECT_GT(once.LengthSeconds(), 1.2);
}
