#pragma once
// An audio device that opens in the background, so a start never waits while the system probes
// its sound servers (a tenth of a second or more where there are none).
//
// Until the real device is open, and for good when it cannot be opened, requests go to a silent
// RecordingAudioDevice. Looping voices begun meanwhile and not stopped move to the real device
// the moment it opens (music starts a little late); one-shots of that time are not replayed.
//
// Voice ids are the real device's own, except for voices begun before it opened: those take ids
// from EARLY_VOICE up, so the two kinds never meet. Every call takes one mutex: the opener thread
// moves the loops under it. A failure to open is logged once, as a warning.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/RecordingAudioDevice.h"

namespace engine {

class AsyncAudioDevice final : public AudioDevice {
public:
    static constexpr int EARLY_VOICE = 1 << 30;
    // Opens the real device; null with a one-line reason in `error` when there is none.
    using Opener = std::function<std::unique_ptr<AudioDevice>(std::string& error)>;

    // Starts opening on a thread of its own.
    explicit AsyncAudioDevice(Opener open);
    // Waits for the opener to finish, then closes the device.
    ~AsyncAudioDevice() override;
    AsyncAudioDevice(const AsyncAudioDevice&) = delete;
    AsyncAudioDevice& operator=(const AsyncAudioDevice&) = delete;

    int Play(const AudioClipPtr& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;

    // True once the real device is open.
    bool isOpen() const;
    // Returns once opening has succeeded or failed.
    void WaitUntilSettled();

private:
    struct EarlyLoop {
        AudioClipPtr clip;
        float volume = 1;
        int deviceVoice = 0;  // 0 until moved to the real device
    };
    void Finish(std::unique_ptr<AudioDevice> device);

    mutable std::mutex _mutex;
    bool _settled = false;
    std::unique_ptr<AudioDevice> _device;
    RecordingAudioDevice _silent;
    std::map<int, EarlyLoop> _earlyLoops;  // by early voice id
    std::thread _opener;
};

}  // namespace engine
