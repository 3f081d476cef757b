/*
 * Routes sound requests from the event hub to named audio sources, with the player's switches
 * deciding whether they are heard. PlaySound does the work for effects and music alike;
 * OnToggleMusic goes back through it to resume. The two share currentBG, which records the
 * requested track even while music is off.
 */
#include "game/shell/GameSoundManager.h"

#include "engine/audio/AudioSource.h"
#include "game/state/GameData.h"
#include "game/state/GameEvents.h"
#include "game/state/GameManager.h"

namespace tenfold {
namespace {

// Before the first record is adopted the switches read as the new record's (both on).
bool MusicOn() { return !GameManager::CurrentGameData || GameManager::CurrentGameData->isMusicOn; }
bool SoundOn() { return !GameManager::CurrentGameData || GameManager::CurrentGameData->isSoundOn; }

}  // namespace

// The name alone decides which switch applies, not the list that holds the source.
bool GameSoundManager::IsMusicName(std::string_view name) { return name == NORMAL_BG || name == NEW_BEST_BG; }

void GameSoundManager::OnEnable() {
    GameEvents::PlaySound.Subscribe(this, &GameSoundManager::PlaySound);
    GameEvents::OnToggleSound.Subscribe(this, &GameSoundManager::OnToggleSound);
    GameEvents::OnToggleMusic.Subscribe(this, &GameSoundManager::OnToggleMusic);
}

void GameSoundManager::OnDisable() {
    GameEvents::PlaySound.Unsubscribe(this, &GameSoundManager::PlaySound);
    GameEvents::OnToggleSound.Unsubscribe(this, &GameSoundManager::OnToggleSound);
    GameEvents::OnToggleMusic.Unsubscribe(this, &GameSoundManager::OnToggleMusic);
}

engine::AudioSource* GameSoundManager::FindAudioSourceByName(std::string_view name) const {
    for (const auto* list : {&SoundAudioSources, &MusicAudioSources}) {
        for (const engine::Ref<engine::AudioSource>& source : *list) {
            if (source && source->name() == name) return source.get();
        }
    }
    return nullptr;
}

void GameSoundManager::PlaySound(const std::string& name, float volume, bool isLoop) {
    // Copied before currentBG is overwritten, because the old track still has to be found and
    // stopped below.
    const std::string previous = currentBG;
    const bool music = IsMusicName(name);
    if (music) currentBG = name;

    engine::AudioSource* source = FindAudioSourceByName(name);
    if (source == nullptr) return;

    if (music) {
        if (engine::AudioSource* playing = FindAudioSourceByName(previous)) playing->Stop();
    }
    // Tested only after the old track has stopped. With music off, a request for NEW_BEST_BG plays
    // nothing but leaves that name in currentBG for the next toggle.
    if (!(music ? MusicOn() : SoundOn())) return;

    source->SetVolume(volume);
    source->loop = isLoop;
    source->Play();
}

void GameSoundManager::OnToggleMusic() {
    // Reads the record, so isMusicOn must already hold its new value when the toggle event is
    // raised.
    if (MusicOn()) {
        // Here the old and the new track are the same, so PlaySound stops the source and then
        // plays it, looped at volume 1.
        PlaySound(currentBG, 1, true);
    } else if (engine::AudioSource* source = FindAudioSourceByName(currentBG)) {
        source->Stop();
    }
}

// Effects read isSoundOn when they are asked for; nothing to change here.
void GameSoundManager::OnToggleSound() {}

}  // namespace tenfold
