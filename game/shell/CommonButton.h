#pragma once
// The kit's everyday button: onClick on every click, with the press feedback.
//
//   pointer down   state Pressed, clickedImage shown instead of normalImage
//   pointer up     state Normal, normalImage shown again
//   click          the "Button" sound, OnPress (the punch, unless one runs), then onClick
//
// onClick fires on every click, also while the punch of an earlier one still runs: three quick
// clicks are three sounds and three onClick calls over one punch.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CallbackList.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Image;
}

namespace tenfold {

class CommonButton : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IPointerClickHandler {
public:
    enum class State { Normal = 0, Pressed = 1 };

    // Set by the scene (either look may be left unset).
    engine::Ref<engine::Image> normalImage;
    engine::Ref<engine::Image> clickedImage;
    bool _isPressAnimtaionComplete = true;
    // Wired by the scene; empty until then.
    engine::CallbackList<> onClick;
    State state = State::Normal;

    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;
    void OnPointerClick(const engine::PointerEventData& eventData) override;
    void OnPress();

    void Start() override;

private:
    engine::Tween _press;
};

}  // namespace tenfold
