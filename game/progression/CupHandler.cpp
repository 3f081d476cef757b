/*
 * Swaps the cup's two pictures and announces when it is earned. _opened blocks a second event
 * until CloseCup clears it.
 */
#include "game/progression/CupHandler.h"

#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "game/state/GameData.h"
#include "game/state/GameEvents.h"
#include "game/state/GameManager.h"

namespace tenfold {

void CupHandler::OpenCup(bool initLoad) {
    if (_opened) return;
    Show(true);
    const GameData* d = GameManager::CurrentGameData.get();
    // Without a record the event is still raised, with a reward base of 0.
    if (!initLoad) GameEvents::OnTriggerProgressCupOpenAnimation.Raise(d != nullptr ? d->target3 : 0);
    _opened = true;
}

void CupHandler::CloseCup() {
    Show(false);
    _opened = false;
}

void CupHandler::Show(bool earned) {
    if (cupNotAcheive) cupNotAcheive->node()->SetActive(!earned);
    if (cupAcheived) cupAcheived->node()->SetActive(earned);
}

}  // namespace tenfold
