#pragma once
// The game's sounds, designed with the synth and rendered once per process: the effects (short
// clicks and chimes) and the two looping music tracks. Rendering takes some tens of milliseconds
// (the two tracks render on their own threads while a third does the effects) and is logged with
// its duration ("SoundBank: N clips synthesized in X ms").
//
// Prewarm() at start-up moves that work off the main thread: it returns at once, and the first
// Get() only waits for whatever is left. Without a prewarm the first Get() renders in place.
// Later calls return the same bank. TryGet() never waits on a prewarm that lets scenes go on
// (a window: a scene is not held up by its sounds, they begin a moment later); it waits like Get()
// for one that holds scenes (headless runs, which must play the same way every time, sounds
// included). Prewarm, Get and TryGet may be called from any thread; the duration line is logged
// by the first Get or TryGet that finds the bank ready, so it stands at a fixed place in the log
// whenever scenes wait for the bank.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace scenes {

class SoundBank {
public:
    // Effect names, in the order the sound player's sources are made.
    static constexpr std::string_view EFFECTS[] = {"Button", "Move",    "MoveBack", "Eat1",      "Eat2", "Eat3",
                                                   "Reward", "Reward2", "GameOver", "Handsclap", "Score"};
    static constexpr std::string_view MUSIC[] = {"Background", "BGNewBest"};

    enum class Scenes { GoOn, Wait };
    static void Prewarm(Scenes scenes);
    static const SoundBank& Get();
    // The bank if it is ready; null while a prewarm still renders. Without a prewarm: Get().
    static const SoundBank* TryGet();

    // The clip of that name, or null.
    engine::AudioClipPtr Clip(std::string_view name) const;
    // Wall-clock milliseconds the first Get() spent rendering.
    double synthesisMilliseconds() const { return _milliseconds; }
    std::size_t clipCount() const { return _clips.size(); }

    // Renders one named sound now (not cached); an unknown name gives an empty clip.
    static engine::AudioClip Render(std::string_view name);

    SoundBank();  // renders every clip; use Get()

private:
    std::vector<engine::AudioClipPtr> _clips;
    double _milliseconds = 0;
};

}  // namespace scenes
