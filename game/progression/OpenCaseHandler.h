#pragma once
// The case opening of the game scene (CaseOpenAnimation has the timeline). It reports true to
// its action list when an opening starts and false when the last one ends; CaseButton listens
// and refuses taps in between.
#include <memory>

#include "engine/ui/CallbackList.h"
#include "game/progression/CaseOpenAnimation.h"

namespace tenfold {

class OpenCaseHandler : public CaseOpenAnimation {
public:
    void SetOnIsRunningAnimationListener(std::shared_ptr<engine::CallbackList<bool>> listener) {
        _isRunningAnimation = std::move(listener);
    }

protected:
    void ReportRunning(bool running) override {
        if (_isRunningAnimation) _isRunningAnimation->Invoke(running);
    }

private:
    std::shared_ptr<engine::CallbackList<bool>> _isRunningAnimation;
};

}  // namespace tenfold
