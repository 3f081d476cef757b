/*
 * Ties the case's front light and its tap to the popup state and the key count. OnPopupShow and
 * ShowOtherGlows each combine their own news with the other's stored flag, so the light needs
 * both, whichever changes last.
 */
#include "game/progression/HomeCaseButton.h"

#include "engine/Node.h"
#include "game/progression/HomeCaseController.h"
#include "game/state/GameEvents.h"
#include "game/state/SoundNames.h"

namespace tenfold {

void HomeCaseButton::OnEnable() { GameEvents::OnPopupShow.Subscribe(this, &HomeCaseButton::OnPopupShow); }

void HomeCaseButton::OnDisable() { GameEvents::OnPopupShow.Unsubscribe(this, &HomeCaseButton::OnPopupShow); }

void HomeCaseButton::OnPopupShow(bool isShow) {
    _canClickCase = !isShow;
    if (lightFront) lightFront->SetActive(!isShow && _isCanOpenCase);
}

void HomeCaseButton::ShowOtherGlows(bool shown) {
    if (lightFront) lightFront->SetActive(shown && _canClickCase);
}

void HomeCaseButton::OnPointerClick(const engine::PointerEventData& /*eventData*/) {
    if (!SpendKeysForCase()) return;
    // Raised after the keys are spent, so that the home listeners redraw from the reduced count.
    GameEvents::OnGameDataLoaded.Raise();
    GameEvents::PlaySound.Raise("Button", SoundNames::SOUND_VOLUMN, false);
    if (homeCaseController) homeCaseController->OnOpenCase();
    OnPress();
}

}  // namespace tenfold
