/*
 * Drives a RecordingAudioDevice directly, with a hand-moved clock in place of an engine. A long
 * run makes 45,000 requests, far more than the test expects to find kept, then checks that totals
 * and last plays don't depend on the entries still held. A loop started afterwards shows that
 * playback state is separate from the record.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/RecordingAudioDevice.h"

using namespace engine;
using Action = RecordingAudioDevice::Action;

namespace {

AudioClipPtr Clip(const std::string& name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->samples.resize(AudioClip::SAMPLE_RATE * AudioClip::CHANNELS / 10);  // 0.1 s
    return clip;
}

}  // namespace

// A thousand games make some hundred thousand requests: the recorder keeps a window of them, and
// the counts and last plays the tests read stay exact.
TEST(RecordingAudioDevice, KeepsTheLatestRequestsAndExactCountsOverALongRun) {
    RecordingAudioDevice device;
    double now = 0;
    // The device reads now by reference, so adding to the variable is all it takes to move its
    // time.
    device.SetClock([&now] { return now; });
    const AudioClipPtr move = Clip("Move"), clear = Clip("Eat1");
    constexpr int ROUNDS = 20000;
    for (int i = 0; i < ROUNDS; ++i) {
        const int voice = device.Play(move, 1, false);
        device.SetVolume(voice, 0.5f);
        // The volume rises with the round, which makes the last play recognisable: the final one
        // is at i = 19996, giving 0.25 + 19996 / 20000 / 2 = 0.7499.
        if (i % 4 == 0) device.Play(clear, 0.25f + static_cast<float>(i) / ROUNDS / 2, false);
        now += 0.2;  // every one-shot has ended by the next round
    }
    EXPECT_EQ(device.entries().size(), RecordingAudioDevice::KEPT_ENTRIES);
    EXPECT_EQ(device.PlayCount("Move"), ROUNDS);
    EXPECT_EQ(device.PlayCount("Eat1"), ROUNDS / 4);
    EXPECT_EQ(device.PlayCount("Reward"), 0);
    ASSERT_NE(device.LastPlay("Eat1"), nullptr);
    EXPECT_FLOAT_EQ(device.LastPlay("Eat1")->volume, 0.25f + static_cast<float>(ROUNDS - 4) / ROUNDS / 2);
    // Round 19999 isn't a multiple of four, so its SetVolume is the final request of the run.
    EXPECT_EQ(device.entries().back().action, Action::SetVolume) << "the newest request is last";

    const int music = device.Play(Clip("Background"), 1, true);
    now += 1000;
    EXPECT_TRUE(device.IsPlaying(music)) << "a loop outlives any number of finished one-shots";
    device.Clear();
    EXPECT_TRUE(device.entries().empty());
    EXPECT_EQ(device.PlayCount("Move"), 0);
    EXPECT_EQ(device.LastPlay("Move"), nullptr);
    EXPECT_TRUE(device.IsPlaying(music)) << "clearing the record stops nothing";
}
