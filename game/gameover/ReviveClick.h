#pragma once
// The click component of the revive panel's buttons: a click plays "Button" and then runs every
// action of onClick, in order. The touch area is the raycast graphic on the node or below it.
#include "engine/Component.h"
#include "engine/ui/CallbackList.h"
#include "engine/ui/PointerHandlers.h"

namespace tenfold {

class ReviveClick : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::CallbackList<> onClick;  // set up by the scene

    void OnPointerClick(const engine::PointerEventData& eventData) override;
};

}  // namespace tenfold
