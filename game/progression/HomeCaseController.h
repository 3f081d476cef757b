#pragma once
// The case opening of the home scene (CaseOpenAnimation has the timeline): it counts as a popup,
// raising OnPopupShow(true) when it starts and OnPopupShow(false) when it ends, so the home
// buttons, the case button among them, take no taps meanwhile.
#include "game/progression/CaseOpenAnimation.h"

namespace tenfold {

class HomeCaseController : public CaseOpenAnimation {
protected:
    void ReportRunning(bool running) override;
};

}  // namespace tenfold
