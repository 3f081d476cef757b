/*
 * Forwards each request to the real device or to the silent one, depending on whether the opener
 * thread has delivered a device yet. That thread runs the slow open without the mutex and takes it
 * only in Finish, which moves the waiting loops and publishes the device in one step. Callers
 * therefore see either the state before the move or the state after it.
 */
#include "engine/audio/AsyncAudioDevice.h"

#include <utility>

#include "engine/Log.h"

namespace engine {

AsyncAudioDevice::AsyncAudioDevice(Opener open) {
    _opener = std::thread([this, open = std::move(open)] {
        std::string error;
        std::unique_ptr<AudioDevice> device = open ? open(error) : nullptr;
        if (!device) Log::Warning((error.empty() ? std::string("No audio device") : error) + "; running without sound");
        Finish(std::move(device));
    });
}

AsyncAudioDevice::~AsyncAudioDevice() {
    // Joined before locking: Finish needs the mutex, so joining while holding it would deadlock.
    if (_opener.joinable()) _opener.join();
    std::lock_guard<std::mutex> lock(_mutex);
    _device.reset();
}

void AsyncAudioDevice::Finish(std::unique_ptr<AudioDevice> device) {
    std::lock_guard<std::mutex> lock(_mutex);
    _settled = true;
    if (!device) {
        // Early ids stay usable after a failure, because their voices still live in the silent
        // device.
        _earlyLoops.clear();
        return;
    }
    for (auto& [id, loop] : _earlyLoops) {
        _silent.Stop(id - EARLY_VOICE);
        // Starts at the latest volume, since SetVolume updates the stored loop while it waits. A
        // result of 0 means the device could not play it, and later calls then skip the device.
        loop.deviceVoice = device->Play(loop.clip, loop.volume, true);
    }
    _device = std::move(device);
}

int AsyncAudioDevice::Play(const AudioClipPtr& clip, float volume, bool loop) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_device) return _device->Play(clip, volume, loop);
    const int voice = _silent.Play(clip, volume, loop);
    // Once opening has failed no device will follow, so the silent id is returned without the
    // offset.
    if (_settled) return voice;
    // Silent voice 1 becomes 1073741825; subtracting EARLY_VOICE gives the silent id back.
    const int early = EARLY_VOICE + voice;
    if (loop && clip) _earlyLoops[early] = {clip, volume, 0};
    return early;
}

void AsyncAudioDevice::Stop(int voice) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (voice < EARLY_VOICE) {
        if (_device) {
            _device->Stop(voice);
        } else {
            _silent.Stop(voice);
        }
        return;
    }
    auto found = _earlyLoops.find(voice);
    if (found != _earlyLoops.end()) {
        if (_device && found->second.deviceVoice != 0) _device->Stop(found->second.deviceVoice);
        // Erasing the loop before the device opens also keeps Finish from starting it.
        _earlyLoops.erase(found);
    }
    _silent.Stop(voice - EARLY_VOICE);
}

void AsyncAudioDevice::SetVolume(int voice, float volume) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (voice < EARLY_VOICE) {
        if (_device) {
            _device->SetVolume(voice, volume);
        } else {
            _silent.SetVolume(voice, volume);
        }
        return;
    }
    auto found = _earlyLoops.find(voice);
    if (found != _earlyLoops.end()) {
        found->second.volume = volume;
        if (_device && found->second.deviceVoice != 0) _device->SetVolume(found->second.deviceVoice, volume);
    }
    _silent.SetVolume(voice - EARLY_VOICE, volume);
}

bool AsyncAudioDevice::IsPlaying(int voice) const {
    std::lock_guard<std::mutex> lock(_mutex);
    if (voice < EARLY_VOICE) return _device ? _device->IsPlaying(voice) : _silent.IsPlaying(voice);
    auto found = _earlyLoops.find(voice);
    // With the device open, an early id counts as playing only if it belongs to a moved loop;
    // early one-shots report false.
    if (_device) return found != _earlyLoops.end() && _device->IsPlaying(found->second.deviceVoice);
    return _silent.IsPlaying(voice - EARLY_VOICE);
}

bool AsyncAudioDevice::isOpen() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _device != nullptr;
}

void AsyncAudioDevice::WaitUntilSettled() {
    if (_opener.joinable()) _opener.join();
}

}  // namespace engine
