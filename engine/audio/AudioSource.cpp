/*
 * Turns a component's play, stop and volume requests into calls on the running engine's audio
 * device, remembering the id of its one voice, with 0 for none. A loop requested before its clip
 * arrives is held as a flag, which SupplyClip turns into a real Play. Without a current engine no
 * device is reached, and Play does nothing.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <utility>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/audio/AudioDevice.h"

namespace engine {
namespace {

AudioDevice* Device() {
    if (!Engine::HasCurrent()) return nullptr;
    return &Engine::Current().platform().audio();
}

}  // namespace

const std::string& AudioSource::name() const {
    static const std::string NONE;
    return node() != nullptr ? node()->name() : NONE;
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.f, 1.f);
    // With no voice the volume is just stored, and the next Play passes it on.
    if (_voice == 0) return;
    if (AudioDevice* device = Device()) device->SetVolume(_voice, _volume);
}

void AudioSource::Play() {
    AudioDevice* device = Device();
    if (device == nullptr) return;
    if (!clip) {
        if (clipPending) {
            // The latest request decides: a one-shot asked for after a loop cancels the wait.
            _loopWaiting = loop;
            return;
        }
        Log::Warning("AudioSource " + name() + " has no clip to play");
        return;
    }
    if (_voice != 0) device->Stop(_voice);
    _voice = device->Play(clip, _volume, loop);
}

void AudioSource::Stop() {
    _loopWaiting = false;
    if (_voice == 0) return;
    if (AudioDevice* device = Device()) device->Stop(_voice);
    _voice = 0;
}

bool AudioSource::isPlaying() const {
    if (_loopWaiting) return true;
    if (_voice == 0) return false;
    AudioDevice* device = Device();
    return device != nullptr && device->IsPlaying(_voice);
}

void AudioSource::SupplyClip(AudioClipPtr suppliedClip) {
    clip = std::move(suppliedClip);
    clipPending = false;
    // Read before the flag is cleared; a source that is inactive or disabled by now stays silent.
    const bool start = _loopWaiting && isActiveAndEnabled();
    _loopWaiting = false;
    if (start) Play();
}

void AudioSource::OnEnable() {
    if (playOnAwake && (clip || clipPending)) Play();
}

void AudioSource::OnDisable() {
    // Cleared first, because isPlaying reports true for a waiting loop and would hide that the
    // voice has finished.
    _loopWaiting = false;
    if (_voice == 0) return;
    // Only stop a voice that still plays: a finished one-shot needs no request.
    if (isPlaying()) Stop();
    _voice = 0;
}

}  // namespace engine
