/*
 * Logs every request in a bounded queue and tracks voices separately, so that IsPlaying can answer
 * as a real device would. Play updates the log, the per-clip record and the voice list together;
 * Stop only marks a voice, and a later Play removes it from the list.
 */
#include "engine/audio/RecordingAudioDevice.h"

#include <algorithm>
#include <utility>

namespace engine {

void RecordingAudioDevice::Keep(Entry entry) {
    // Drops the oldest entry first, so the log never exceeds KEPT_ENTRIES.
    if (_entries.size() >= KEPT_ENTRIES) _entries.pop_front();
    _entries.push_back(std::move(entry));
}

int RecordingAudioDevice::Play(const AudioClipPtr& clip, float volume, bool loop) {
    const int id = _nextVoice++;
    Entry entry{Action::Play, clip ? clip->name : std::string(), volume, loop, id};
    auto found = _clips.find(entry.clip);
    if (found == _clips.end()) found = _clips.emplace(entry.clip, ClipRecord{}).first;
    ++found->second.plays;
    // Copied before the entry is moved into the log, so the last play outlives the log's trimming.
    found->second.last = entry;
    Keep(std::move(entry));
    Voice voice;
    voice.id = id;
    voice.loop = loop;
    voice.startedAt = Now();
    voice.length = clip ? clip->LengthSeconds() : 0;
    // Finished and stopped voices are forgotten so a long run does not grow the list.
    std::erase_if(_voices, [this](const Voice& v) { return !IsPlaying(v.id); });
    // Added after the purge, so even a voice of zero length is listed until a later Play.
    _voices.push_back(voice);
    return id;
}

void RecordingAudioDevice::Stop(int voice) {
    Keep({Action::Stop, std::string(), 0, false, voice});
    for (Voice& v : _voices) {
        if (v.id == voice) v.stopped = true;
    }
}

void RecordingAudioDevice::SetVolume(int voice, float volume) {
    // Only logged: volume has no bearing on whether a voice is playing.
    Keep({Action::SetVolume, std::string(), volume, false, voice});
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
    // A clip of 88200 samples lasts 1 second, so started at 2.0 it plays until just before 3.0. A
    // null clip has length 0 and ends at once.
    return Now() - v->startedAt < v->length;
}

int RecordingAudioDevice::PlayCount(std::string_view clip) const {
    auto found = _clips.find(clip);
    return found != _clips.end() ? found->second.plays : 0;
}

const RecordingAudioDevice::Entry* RecordingAudioDevice::LastPlay(std::string_view clip) const {
    auto found = _clips.find(clip);
    // Points into the map, so a later Play of the same clip changes what it shows, and Clear
    // invalidates it.
    return found != _clips.end() ? &found->second.last : nullptr;
}

// Voices and the id counter are kept, so ids handed out earlier stay valid and are not reused.
void RecordingAudioDevice::Clear() {
    _entries.clear();
    _clips.clear();
}

}  // namespace engine
