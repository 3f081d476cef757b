#pragma once
// A silent audio device that remembers requests, so tests can assert on the sounds a scene
// plays. Used by the headless backend and as the fallback when no audio device opens.
//
// Memory stays flat however long it runs: it keeps the last KEPT_ENTRIES requests, and per clip
// name a play count and the last play (a game has a dozen clip names).
//
// A voice counts as playing until it is stopped; a one-shot voice also ends once its clip's length
// has passed on the clock given to SetClock (seconds, any monotonic source; the headless backend
// passes its virtual frame clock). Without a clock one-shots play until stopped.
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class RecordingAudioDevice final : public AudioDevice {
public:
    enum class Action { Play, Stop, SetVolume };
    static constexpr std::size_t KEPT_ENTRIES = 512;

    struct Entry {
        Action action = Action::Play;
        std::string clip;  // clip name ("" for a null clip)
        float volume = 1;
        bool loop = false;
        int voice = 0;
    };

    int Play(const AudioClipPtr& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;

    void SetClock(std::function<double()> clock) { _clock = std::move(clock); }

    // The last KEPT_ENTRIES requests, oldest first.
    const std::deque<Entry>& entries() const { return _entries; }
    // Number of Play requests for the named clip since the start or the last Clear.
    int PlayCount(std::string_view clip) const;
    // The most recent Play entry of the named clip, or null.
    const Entry* LastPlay(std::string_view clip) const;
    // Forgets the entries, counts and last plays; voices keep playing.
    void Clear();

private:
    struct Voice {
        int id = 0;
        bool loop = false;
        bool stopped = false;
        double startedAt = 0;
        double length = 0;
    };
    struct ClipRecord {
        int plays = 0;
        Entry last;
    };
    const Voice* Find(int voice) const;
    double Now() const { return _clock ? _clock() : 0; }
    void Keep(Entry entry);

    std::function<double()> _clock;
    std::deque<Entry> _entries;
    std::map<std::string, ClipRecord, std::less<>> _clips;
    std::vector<Voice> _voices;
    int _nextVoice = 1;
};

}  // namespace engine
