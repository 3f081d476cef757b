/*
 * Uses an audio device while the real one is still being opened, then checks what is carried over.
 * The test holds the opening back with a promise, makes its early calls, releases the gate with
 * success or failure, and waits until the device has settled before it looks at the recorder.
 * Voice ids show the stage a voice began in: early ones start at EARLY_VOICE, later ones lie below
 * it.
 */
#include <future>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/audio/AsyncAudioDevice.h"
#include "engine/audio/RecordingAudioDevice.h"

using namespace engine;

namespace {

AudioClipPtr Clip(const std::string& name, double seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    // The length is cut to whole frames before it is multiplied by CHANNELS, so the clip never
    // ends in the middle of a frame. The samples are all zero.
    clip->samples.resize(static_cast<std::size_t>(seconds * AudioClip::SAMPLE_RATE) * AudioClip::CHANNELS);
    return clip;
}

// An opener that finishes when the test says so, handing over a recorder as the real device
// (null: opening fails).
struct GatedOpener {
    // The opener blocks until this is set. It can be set only once, and Make can be called only
    // once, as a promise gives out a single future.
    std::promise<bool> gate;
    // Owned by the device that the opener returns. It is set inside the opener, so read it only
    // after WaitUntilSettled; it stays null when opening fails.
    RecordingAudioDevice* real = nullptr;
    AsyncAudioDevice::Opener Make() {
        // A plain future could not be read here, since its get() is not const and the lambda is
        // not mutable; a shared one can.
        return [this, ready = gate.get_future().share()](std::string& error) -> std::unique_ptr<AudioDevice> {
            if (!ready.get()) {
                error = "No audio device: none here";
                return nullptr;
            }
            auto device = std::make_unique<RecordingAudioDevice>();
            real = device.get();
            return device;
        };
    }
};

}  // namespace

TEST(AsyncAudioDevice, LoopsBegunWhileOpeningMoveToTheDeviceAndOneShotsAreDropped) {
    // Declared before the device so that it outlives it: the opener writes to `real` through a
    // captured pointer.
    GatedOpener opener;
    AsyncAudioDevice device(opener.Make());
    const int music = device.Play(Clip("Background", 5), 0.5f, true);
    const int stoppedMusic = device.Play(Clip("BGNewBest", 5), 1, true);
    const int click = device.Play(Clip("Button", 0.1), 1, false);
    device.SetVolume(music, 0.8f);
    device.Stop(stoppedMusic);
    EXPECT_FALSE(device.isOpen());
    // Even the one-shot that will be dropped gets an early id, so the caller can go on using it
    // without a special case.
    for (int voice : {music, stoppedMusic, click}) EXPECT_GE(voice, AsyncAudioDevice::EARLY_VOICE);
    EXPECT_TRUE(device.IsPlaying(music));

    opener.gate.set_value(true);
    device.WaitUntilSettled();
    ASSERT_TRUE(device.isOpen());
    ASSERT_NE(opener.real, nullptr);
    ASSERT_NE(opener.real->LastPlay("Background"), nullptr) << "the loop begins on the device";
    EXPECT_TRUE(opener.real->LastPlay("Background")->loop);
    EXPECT_FLOAT_EQ(opener.real->LastPlay("Background")->volume, 0.8f) << "at the volume set meanwhile";
    EXPECT_EQ(opener.real->PlayCount("BGNewBest"), 0) << "a stopped loop stays stopped";
    EXPECT_EQ(opener.real->PlayCount("Button"), 0) << "a one-shot of the past is not replayed";
    EXPECT_TRUE(device.IsPlaying(music));
    EXPECT_FALSE(device.IsPlaying(click));

    // The early id keeps reaching the moved voice; new voices take the device's own ids.
    device.SetVolume(music, 0.3f);
    EXPECT_FLOAT_EQ(opener.real->entries().back().volume, 0.3f);
    device.Stop(music);
    EXPECT_FALSE(device.IsPlaying(music));
    EXPECT_EQ(opener.real->entries().back().action, RecordingAudioDevice::Action::Stop);
    const int move = device.Play(Clip("Move", 0.1), 1, false);
    EXPECT_LT(move, AsyncAudioDevice::EARLY_VOICE);
    // The recorder and the caller see the same number, so a voice begun after opening needs no
    // translation.
    EXPECT_EQ(opener.real->LastPlay("Move")->voice, move);
}

TEST(AsyncAudioDevice, WithoutADeviceItRunsSilentlyAndSaysSoOnce) {
    LogCapture log;
    GatedOpener opener;
    AsyncAudioDevice device(opener.Make());
    const int music = device.Play(Clip("Background", 5), 1, true);
    opener.gate.set_value(false);
    device.WaitUntilSettled();
    EXPECT_FALSE(device.isOpen());
    EXPECT_EQ(log.Count("No audio device: none here; running without sound"), 1);
    // The early id still works after the failed opening, although no recorder was ever made.
    EXPECT_TRUE(device.IsPlaying(music)) << "the silent stand-in keeps the loop";
    device.Stop(music);
    EXPECT_FALSE(device.IsPlaying(music));
    const int click = device.Play(Clip("Button", 0.1), 1, false);
    EXPECT_GT(click, 0);
    // New voices leave the early range after a failed opening too.
    EXPECT_LT(click, AsyncAudioDevice::EARLY_VOICE);
}
