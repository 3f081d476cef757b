/*
 * Keeps a text label equal to the key count of the current record. Its event handlers all end in
 * ShowKeys, which reads the record afresh, so no count is kept here that could drift from it.
 * Awarded keys go to GameManager first and are displayed after.
 */
#include "game/rotation/KeyHandler.h"

#include <string>

#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "game/state/GameData.h"
#include "game/state/GameEvents.h"
#include "game/state/GameManager.h"

namespace tenfold {

void KeyHandler::OnEnable() {
    GameEvents::OnGameDataLoaded.Subscribe(this, &KeyHandler::OnGameDataLoaded);
    GameEvents::OnKeyChange.Subscribe(this, &KeyHandler::OnKeyChange);
    GameEvents::OnAddKey.Subscribe(this, &KeyHandler::OnAddKey);
}

void KeyHandler::OnDisable() {
    GameEvents::OnGameDataLoaded.Unsubscribe(this, &KeyHandler::OnGameDataLoaded);
    GameEvents::OnKeyChange.Unsubscribe(this, &KeyHandler::OnKeyChange);
    GameEvents::OnAddKey.Unsubscribe(this, &KeyHandler::OnAddKey);
}

void KeyHandler::OnGameDataLoaded() { ShowKeys(); }

void KeyHandler::OnKeyChange() { ShowKeys(); }

void KeyHandler::OnAddKey(std::int64_t keys) {
    engine::Log::Info("AAA AddKey: " + std::to_string(keys));
    GameManager::OnAddKey(keys);
    ShowKeys();
}

void KeyHandler::ShowKeys() {
    // A missing label skips only the display; OnAddKey has already passed the keys on by then.
    if (!keyUI) return;
    const auto& record = GameManager::CurrentGameData;
    keyUI->text = std::to_string(record ? record->keys : 0);
}

}  // namespace tenfold
