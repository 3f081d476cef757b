#pragma once
// Hands the sound bank's clips to audio sources built before the bank was ready (see
// SoundBank::TryGet): each frame it looks, without waiting, and once the bank is there it supplies
// every source the clip of its name and disables itself.
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class AudioSource;
}

namespace scenes {

class SoundBankLoader : public engine::Component {
public:
    std::vector<engine::Ref<engine::AudioSource>> sources;  // clipPending set

    void Update() override;
};

}  // namespace scenes
