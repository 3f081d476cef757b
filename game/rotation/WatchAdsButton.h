#pragma once
// A pressable button with three looks whose action list (onClick) the scene binds; the watch-video
// button of the rotation offer is one.
//
//   state     look shown                 pointer
//   Normal    normalImage                down -> Pressed
//   Pressed   clickedImage               up -> Normal; a click (up on the button, no drag) plays
//                                        "Button", the press punch, then every onClick action
//   Disable   disableImage               ignored: no look change, no sound, no action
//
// Start sets Normal. UpdateButtonState shows the look of the current state (after the scene set
// `state` directly, say).
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CallbackList.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Image;
}

namespace tenfold {

class WatchAdsButton : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerClickHandler {
public:
    enum class State { Normal = 0, Pressed = 1, Disable = 2 };

    // Set by the scene.
    engine::Ref<engine::Image> normalImage;
    engine::Ref<engine::Image> clickedImage;
    engine::Ref<engine::Image> disableImage;
    engine::CallbackList<> onClick;

    State state = State::Normal;
    bool _isPressAnimtaionComplete = true;

    void Start() override;
    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;
    void OnPointerClick(const engine::PointerEventData& eventData) override;

    void UpdateButtonState();
    // The press punch; skipped while the previous one still runs.
    void OnPress();

private:
    engine::Tween _press;
};

}  // namespace tenfold
