/*
 * Handles one tap: the sound is asked for first, whatever the actions in onClick do.
 */
#include "game/gameover/ReviveClick.h"

#include "game/state/GameEvents.h"
#include "game/state/SoundNames.h"

namespace tenfold {

void ReviveClick::OnPointerClick(const engine::PointerEventData&) {
    GameEvents::PlaySound.Raise("Button", SoundNames::SOUND_VOLUMN, false);
    onClick.Invoke();
}

}  // namespace tenfold
