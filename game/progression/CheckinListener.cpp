/*
 * Sets the red dot from the live record whenever OnCheckinReceveChange arrives. Enabling only
 * subscribes and reads nothing, so the dot keeps its last state until the next event; without a
 * record it stays unchanged too.
 */
#include "game/progression/CheckinListener.h"

#include "engine/Node.h"
#include "game/state/GameData.h"
#include "game/state/GameEvents.h"
#include "game/state/GameManager.h"

namespace tenfold {

void CheckinListener::OnEnable() {
    GameEvents::OnCheckinReceveChange.Subscribe(this, &CheckinListener::OnCheckinReceveChange);
}

void CheckinListener::OnDisable() {
    GameEvents::OnCheckinReceveChange.Unsubscribe(this, &CheckinListener::OnCheckinReceveChange);
}

void CheckinListener::OnCheckinReceveChange() {
    const GameData* d = GameManager::CurrentGameData.get();
    if (!redDot || d == nullptr) return;
    redDot->SetActive(d->curCheckinDay != 0 && !d->isReceivedDailyBonusToday);
}

}  // namespace tenfold
