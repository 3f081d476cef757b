#include "engine/audio/RecordingAudioDevice.h"

#include <algorithm>

namespace engine {

int RecordingAudioDevice::Play(const AudioClipPtr& clip, float volume, bool loop) {
    const int id = _nextVoice++;
    _entries.push_back({Action::Play, clip ? clip->name : std::string(), volume, loop, id});
    Voice voice;
    voice.id = id;
    voice.loop = loop;
    voice.startedAt = Now();
    voice.length = clip ? clip->LengthSeconds() : 0;
    // Finished one-shots are forgotten so a long run does not grow the list without bound.
    if (_clock) {
        std::erase_if(_voices, [this](const Voice& v) { return !IsPlaying(v.id); });
    }
    _voices.push_back(voice);
    return id;
}

void RecordingAudioDevice::Stop(int voice) {
    _entries.push_back({Action::Stop, std::string(), 0, false, voice});
    for (Voice& v : _voices) {
        if (v.id == voice) v.stopped = true;
    }
}

void RecordingAudioDevice::SetVolume(int voice, float volume) {
    _entries.push_back({Action::SetVolume, std::string(), volume, false, voice});
}

const RecordingAudioDevice::Voice* RecordingAudioDevice::Find(int voice) const {
    for (const Voice& v : _voices) {
        if (v.id == voice) return &v;
    }
    return nullptr;
}

bool RecordingAudioDevice::IsPlaying(int voice) const {
    const Voice* v = Find(voice);
    if (v == nullptr || v->stopped) return false;
    if (v->loop || !_clock) return true;
    return Now() - v->startedAt < v->length;
}

int RecordingAudioDevice::PlayCount(std::string_view clip) const {
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(), [&](const Entry& e) {
        return e.action == Action::Play && e.clip == clip;
    }));
}

const RecordingAudioDevice::Entry* RecordingAudioDevice::LastPlay(std::string_view clip) const {
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
        if (it->action == Action::Play && it->clip == clip) return &*it;
    }
    return nullptr;
}

void RecordingAudioDevice::Clear() { _entries.clear(); }

}  // namespace engine
