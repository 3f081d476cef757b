#pragma once
// A tap target whose action waits for its press feedback: a click starts the punch (unless one
// runs) and plays the "Button" sound; onTap fires when the punch completes, 0.25 s later. Taps
// during the punch only sound, so two quick taps are one onTap.
#include "engine/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CallbackList.h"
#include "engine/ui/PointerHandlers.h"

namespace tenfold {

class OnTapTarget : public engine::Component, public engine::IPointerClickHandler {
public:
    // Wired by the scene; empty until then.
    engine::CallbackList<> onTap;
    bool _isPressAnimtaionComplete = true;

    void OnPointerClick(const engine::PointerEventData& eventData) override;
    void OnPress();

private:
    engine::Tween _press;
};

}  // namespace tenfold
