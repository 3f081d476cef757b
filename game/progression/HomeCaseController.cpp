/*
 * Passes the opening's running state on as OnPopupShow.
 */
#include "game/progression/HomeCaseController.h"

#include "game/state/GameEvents.h"

namespace tenfold {

void HomeCaseController::ReportRunning(bool running) { GameEvents::OnPopupShow.Raise(running); }

}  // namespace tenfold
