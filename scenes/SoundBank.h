#pragma once
// The game's sounds, designed with the synth and rendered once per process: the effects (short
// clicks and chimes) and the two looping music tracks. The first Get() renders everything (the
// two tracks on their own threads while this one renders the effects) and logs how long it
// took; later calls return the same bank.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace scenes {

class SoundBank {
public:
    // Effect names, in the order the sound player's sources are made.
    static constexpr std::string_view kEffects[] = {"Button", "Move",     "MoveBack", "Eat1",   "Eat2",     "Eat3",
                                                    "Reward", "Reward2",  "GameOver", "Handsclap", "Score"};
    static constexpr std::string_view kMusic[] = {"Background", "BGNewBest"};

    static const SoundBank& Get();

    // The clip of that name, or null.
    engine::AudioClipPtr Clip(std::string_view name) const;
    // Wall-clock milliseconds the first Get() spent rendering.
    double synthesisMilliseconds() const { return _milliseconds; }

    // Renders one named sound now (not cached); an unknown name gives an empty clip.
    static engine::AudioClip Render(std::string_view name);

private:
    SoundBank();
    std::vector<engine::AudioClipPtr> _clips;
    double _milliseconds = 0;
};

}  // namespace scenes
