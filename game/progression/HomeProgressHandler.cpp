/*
 * Shows the key count and the progress toward the next case, and tells the case button whether it
 * can open. Both subscribed events lead to the same refresh, which reads everything from the live
 * record again, so their order does not matter.
 */
#include "game/progression/HomeProgressHandler.h"

#include <string>

#include "engine/Node.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/progression/HomeCaseButton.h"
#include "game/state/GameData.h"
#include "game/state/GameEvents.h"
#include "game/state/GameManager.h"

namespace tenfold {

void HomeProgressHandler::Awake() { slider = node()->GetComponent<engine::Slider>(); }

void HomeProgressHandler::OnEnable() {
    GameEvents::OnGameDataLoaded.Subscribe(this, &HomeProgressHandler::OnGameDataLoaded);
    GameEvents::OnKeyChange.Subscribe(this, &HomeProgressHandler::OnGameDataLoaded);
}

void HomeProgressHandler::OnDisable() {
    GameEvents::OnGameDataLoaded.Unsubscribe(this, &HomeProgressHandler::OnGameDataLoaded);
    GameEvents::OnKeyChange.Unsubscribe(this, &HomeProgressHandler::OnGameDataLoaded);
}

void HomeProgressHandler::OnGameDataLoaded() {
    UpdateNumberKeys();
    UpdateProgress();
}

void HomeProgressHandler::UpdateNumberKeys() {
    const GameData* d = GameManager::CurrentGameData.get();
    if (d == nullptr || !numberKeys) return;
    numberKeys->text = std::to_string(d->keys) + "/" + std::to_string(d->keysOpenCase);
}

void HomeProgressHandler::UpdateProgress() {
    const GameData* d = GameManager::CurrentGameData.get();
    // A price of 0 or less would make the division meaningless, so the bar and the button keep
    // their last state.
    if (d == nullptr || d->keysOpenCase <= 0) return;
    const float ratio = static_cast<float>(d->keys) / static_cast<float>(d->keysOpenCase);
    const bool canOpen = ratio >= 1;
    // The bar stops at full while the text does not: 25 keys of 20 give a ratio of 1.25, a bar at
    // 1 and the label "25/20".
    if (slider) slider->SetValue(canOpen ? 1.f : ratio);
    if (homeCaseButton) homeCaseButton->OnCanOpenCase(canOpen);
}

}  // namespace tenfold
