#include <cstdio>
#include <cstdlib>
#include <memory>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/sdl/SdlAudioDevice.h"

using namespace engine;

namespace {

AudioClipPtr Tone(const char* name, double seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->samples.assign(static_cast<std::size_t>(seconds * AudioClip::SAMPLE_RATE) * AudioClip::CHANNELS, 1000);
    return clip;
}

// Fails the child process with a line naming the broken expectation.
void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "failed: %s\n", what);
    std::_Exit(1);
}

[[noreturn]] void RunVoices() {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    std::string error;
    auto device = SdlAudioDevice::Open(error, 2);
    if (!device) {
        std::fprintf(stderr, "skip: %s\n", error.c_str());
        std::_Exit(0);
    }
    const AudioClipPtr music = Tone("Background", 2.0);
    const int first = device->Play(music, 0.5f, true);
    Check(first > 0, "a voice id is positive");
    Check(device->IsPlaying(first), "the voice plays");
    device->Stop(first);
    Check(!device->IsPlaying(first), "a stopped voice is over");

    // The next voice may reuse the channel; the old id must not reach it.
    const int second = device->Play(music, 1.f, true);
    Check(second > 0 && second != first, "voice ids are not reused");
    device->Stop(first);
    Check(device->IsPlaying(second), "a stale id stops nothing");

    Check(device->Play(Tone("Move", 2.0), 1.f, false) > 0, "the second channel plays");
    Check(device->Play(music, 1.f, false) == 0, "no voice when every channel is busy");
    Check(device->Play(std::make_shared<AudioClip>(), 1.f, false) == 0, "an empty clip plays nothing");
    device.reset();
    // _Exit: SDL keeps its D-Bus connection (thread priority) until exit, which a leak checker
    // would report against this test.
    std::_Exit(0);
}

}  // namespace

// SDL's dummy driver mixes in real time without a sound card, so channel bookkeeping is real.
TEST(SdlAudioDevice, VoicesStopByIdAndStaleIdsTouchNothing) {
    EXPECT_EXIT(RunVoices(), testing::ExitedWithCode(0), "");
}
