#pragma once
// The one player of every sound. Components ask for a sound by name through the hub's PlaySound
// event; the manager plays the audio source of that name when the record has that kind of sound
// switched on (isMusicOn for the two music tracks, isSoundOn for effects).
//
// Music: one track at a time. Asking for a track always stops the track in use, even with music
// off, so switching music on later starts the most recently asked-for track (currentBG).
// Effects: checked when asked for; an effect already playing when effects are switched off ends
// on its own.
//
// Subscribes PlaySound, OnToggleSound and OnToggleMusic while enabled.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/state/SoundNames.h"

namespace engine {
class AudioSource;
}

namespace tenfold {

class GameSoundManager : public engine::Component {
public:
    static constexpr float SOUND_VOLUMN = SoundNames::SOUND_VOLUMN;
    static constexpr float MUSIC_VOLUMN = SoundNames::MUSIC_VOLUMN;
    static constexpr const char* NORMAL_BG = SoundNames::NORMAL_BG;
    static constexpr const char* NEW_BEST_BG = SoundNames::NEW_BEST_BG;

    // Set by the scene; each source's node name is its sound name.
    std::vector<engine::Ref<engine::AudioSource>> SoundAudioSources;
    std::vector<engine::Ref<engine::AudioSource>> MusicAudioSources;
    std::string currentBG = NORMAL_BG;

    void PlaySound(const std::string& name, float volume, bool isLoop);
    void OnToggleMusic();
    void OnToggleSound();
    // The first effect source, then music source, with this name; null when there is none.
    engine::AudioSource* FindAudioSourceByName(std::string_view name) const;

    void OnEnable() override;
    void OnDisable() override;

    static bool IsMusicName(std::string_view name);
};

}  // namespace tenfold
