#include "engine/audio/AudioSource.h"

#include <algorithm>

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
    static const std::string kNone;
    return node() != nullptr ? node()->name() : kNone;
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.f, 1.f);
    if (_voice == 0) return;
    if (AudioDevice* device = Device()) device->SetVolume(_voice, _volume);
}

void AudioSource::Play() {
    AudioDevice* device = Device();
    if (device == nullptr) return;
    if (!clip) {
        Log::Warning("AudioSource " + name() + " has no clip to play");
        return;
    }
    if (_voice != 0) device->Stop(_voice);
    _voice = device->Play(clip, _volume, loop);
}

void AudioSource::Stop() {
    if (_voice == 0) return;
    if (AudioDevice* device = Device()) device->Stop(_voice);
    _voice = 0;
}

bool AudioSource::isPlaying() const {
    if (_voice == 0) return false;
    AudioDevice* device = Device();
    return device != nullptr && device->IsPlaying(_voice);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    if (_voice == 0) return;
    // Only stop a voice that still plays: a finished one-shot needs no request.
    if (isPlaying()) Stop();
    _voice = 0;
}

}  // namespace engine
