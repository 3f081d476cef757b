/*
 * Swaps a chest's two pictures and announces its opening. _opened changes only in OpenChest and
 * CloseChest, so a second event needs a CloseChest in between.
 */
#include "game/progression/ChestHandler.h"

#include <string>

#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "game/state/GameData.h"
#include "game/state/GameEvents.h"
#include "game/state/GameManager.h"

namespace tenfold {

std::int32_t ChestHandler::Target() const {
    const GameData* d = GameManager::CurrentGameData.get();
    if (d == nullptr) return 0;
    const std::string& name = node()->name();
    // The match is exact: renaming the node in the scene turns its reward base into 0.
    if (name == "Chest1") return d->target1;
    if (name == "Chest2") return d->target2;
    return 0;
}

void ChestHandler::OpenChest(bool initLoad) {
    if (_opened) return;
    Show(true);
    if (!initLoad) GameEvents::OnTriggerProgressChestOpenAnimation.Raise(node()->name(), Target());
    _opened = true;
}

void ChestHandler::CloseChest() {
    Show(false);
    _opened = false;
}

// Changes the pictures only; the callers keep _opened in step.
void ChestHandler::Show(bool opened) {
    if (chestNotOpen) chestNotOpen->node()->SetActive(!opened);
    if (chestOpened) chestOpened->node()->SetActive(opened);
}

}  // namespace tenfold
