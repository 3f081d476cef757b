#pragma once
// A sound emitter on a node: one clip, a volume and a loop flag, played through the running
// engine's audio device. A source plays one voice at a time: Play restarts the clip. Disabling or
// destroying the source stops its voice. With playOnAwake the clip starts each time the source is
// enabled.
//
// A clip made elsewhere may arrive after the source is built: with clipPending set, Play() without
// a clip says nothing, and a looping source asked to play (and not stopped since) starts when
// SupplyClip brings the clip; a one-shot asked for meanwhile is dropped.
#include <string>

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioClipPtr clip;
    bool loop = false;
    bool playOnAwake = false;
    bool clipPending = false;

    // The source's name is its node's name ("" when detached).
    const std::string& name() const;

    float volume() const { return _volume; }
    // 0..1; applies to the voice that is playing as well.
    void SetVolume(float volume);

    void Play();
    void Stop();
    // True too for a loop that waits for its pending clip.
    bool isPlaying() const;
    // Sets the clip that was pending and starts the loop that waited for it.
    void SupplyClip(AudioClipPtr suppliedClip);

    void OnEnable() override;
    void OnDisable() override;

private:
    float _volume = 1;
    int _voice = 0;
    bool _loopWaiting = false;  // asked to play a loop while its clip was pending
};

}  // namespace engine
