/*
 * Gives ProgressOpenAnimation what is particular to a chest: the child names and timings at
 * construction, then the start place, reward base and level with each event. Play takes over from
 * there, and OnFinished reports the popup as closed.
 */
#include "game/progression/ChestProgressOpenAnimation.h"

#include "game/state/GameData.h"
#include "game/state/GameEvents.h"
#include "game/state/GameManager.h"

namespace tenfold {

ChestProgressOpenAnimation::ChestProgressOpenAnimation()
    : ProgressOpenAnimation(Look{"ChestNotOpen", "ChestOpened", FLY_IN_SECONDS, OPEN_SECONDS}) {}

void ChestProgressOpenAnimation::OnEnable() {
    GameEvents::OnTriggerProgressChestOpenAnimation.Subscribe(
        this, &ChestProgressOpenAnimation::OnTriggerProgressChestOpenAnimation);
}

void ChestProgressOpenAnimation::OnDisable() {
    GameEvents::OnTriggerProgressChestOpenAnimation.Unsubscribe(
        this, &ChestProgressOpenAnimation::OnTriggerProgressChestOpenAnimation);
}

engine::Vec3 ChestProgressOpenAnimation::GetStartPositionByChestName(const std::string& name) {
    if (name == "Chest1") return CHEST1_START;
    if (name == "Chest2") return CHEST2_START;
    // An unknown chest name gets a default position, and the animation still plays.
    return {};
}

void ChestProgressOpenAnimation::OnTriggerProgressChestOpenAnimation(const std::string& chestName,
                                                                     std::int32_t numberKey) {
    const GameData* d = GameManager::CurrentGameData.get();
    // Without a record the level counts as 1, which leaves the base unscaled; base 2 at level 5
    // grants 10 keys.
    Play(chest, GetStartPositionByChestName(chestName), numberKey, d != nullptr ? d->level : 1);
}

void ChestProgressOpenAnimation::OnFinished() { GameEvents::OnPopupShow.Raise(false); }

}  // namespace tenfold
