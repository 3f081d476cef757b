#pragma once
// The sound output behind AudioSource. SDL_mixer channels in the window build; a recorder that
// logs every play (and produces no sound) headless or when no audio device opens.
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Starts the clip; returns a voice id (> 0), or 0 when nothing could be played.
    virtual int Play(const AudioClipPtr& clip, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual bool IsPlaying(int voice) const = 0;
};

}  // namespace engine
