/*
 * Ties the key balance to the opening animation through one shared listener list. A tap spends the
 * keys first and only then starts the opening, whose reports come back through the listener to
 * refuse or accept further taps. The closing report tells the counters and redraws the label.
 */
#include "game/progression/CaseButton.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/progression/OpenCaseHandler.h"
#include "game/state/GameData.h"
#include "game/state/GameEvents.h"
#include "game/state/GameManager.h"
#include "game/state/SoundNames.h"

namespace tenfold {

void CaseButton::Awake() {
    if (openCaseHandler) openCaseHandler->SetOnIsRunningAnimationListener(_listener);
    _listener->AddListener([this](bool running) { IsRunningAnimation(running); });
    Refresh();
}

void CaseButton::OnEnable() { Refresh(); }

void CaseButton::Update() {
    const GameData* d = GameManager::CurrentGameData.get();
    if (d != nullptr && d->keys != _shownKeys) Refresh();
}

// Remembers the balance it draws, which Update compares against. Without a record it shows 0; 25
// keys read "Keys: 25/20".
void CaseButton::Refresh() {
    const GameData* d = GameManager::CurrentGameData.get();
    _shownKeys = d != nullptr ? d->keys : 0;
    if (keyNumber) keyNumber->text = "Keys: " + std::to_string(_shownKeys) + "/20";
    OnCanOpenCase(CanOpen());
}

void CaseButton::OnPointerClick(const engine::PointerEventData& /*eventData*/) {
    if (!SpendKeysForCase()) return;
    GameEvents::PlaySound.Raise("Button", SoundNames::SOUND_VOLUMN, false);
    if (openCaseHandler) {
        openCaseHandler->OnOpenCase();
    } else {
        IsRunningAnimation(false);  // no animation to wait for: the counters hear of it now
    }
    OnPress();
}

// A report of true only blocks taps.
void CaseButton::IsRunningAnimation(bool running) {
    _canClickCase = !running;
    if (running) return;
    GameEvents::OnRotateChange.Raise();
    GameEvents::OnKeyChange.Raise();
    Refresh();
}

}  // namespace tenfold
