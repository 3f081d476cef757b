#pragma once
// AudioDevice over SDL_mixer: 44100 Hz stereo, a fixed set of mixer channels. Each clip becomes a
// mixer chunk once (kept for the device's life, together with the clip it reads from). Voice ids
// grow without reuse, so a stale id never stops a sound that took over its channel.
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace engine {

class SdlAudioDevice final : public AudioDevice {
public:
    static constexpr int DEFAULT_CHANNELS = 32;

    // Opens the default output device. Null with a one-line reason when there is none.
    static std::unique_ptr<SdlAudioDevice> Open(std::string& error, int channels = DEFAULT_CHANNELS);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    int Play(const AudioClipPtr& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;

    struct Impl;
    explicit SdlAudioDevice(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
