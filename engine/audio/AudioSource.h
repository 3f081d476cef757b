#pragma once
// A sound emitter on a node: one clip, a volume and a loop flag, played through the running
// engine's audio device. A source plays one voice at a time: Play restarts the clip. Disabling or
// destroying the source stops its voice. With playOnAwake the clip starts each time the source is
// enabled.
#include <string>

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioClipPtr clip;
    bool loop = false;
    bool playOnAwake = false;

    // The source's name is its node's name ("" when detached).
    const std::string& name() const;

    float volume() const { return _volume; }
    // 0..1; applies to the voice that is playing as well.
    void SetVolume(float volume);

    void Play();
    void Stop();
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float _volume = 1;
    int _voice = 0;
};

}  // namespace engine
