#pragma once
// A button that answers once until it is reset (a claim button, say).
//
//   state    a click
//   Normal   -> Clicked; OnPress (the punch), onClick, the "Button" sound, clickedImage shown
//            instead of normalImage
//   Clicked  ignored: no sound, no event, no punch
//
// Reset() brings it back to Normal with normalImage shown.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CallbackList.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Image;
}

namespace tenfold {

class ToggleButton : public engine::Component, public engine::IPointerClickHandler {
public:
    enum class State { Normal = 0, Clicked = 1 };

    // Set by the scene (either look may be left unset).
    engine::Ref<engine::Image> normalImage;
    engine::Ref<engine::Image> clickedImage;
    // Wired by the scene; empty until then.
    engine::CallbackList<> onClick;
    bool _isPressAnimtaionComplete = true;
    State state = State::Normal;

    void OnPointerClick(const engine::PointerEventData& eventData) override;
    void OnPress();
    void Reset();

    void Start() override;

private:
    engine::Tween _press;
};

}  // namespace tenfold
