#pragma once
// A tappable control: raises onClick when the pointer is pressed and released on it without a
// drag (see EventSystem.h), while interactable and active. The touch area is whatever raycast
// graphic lies on the node or below it, so put an Image (or a plain Graphic) on the same node.
//
// Tint (transition ColorTint): the target graphic (default: the first Graphic on the node, taken
// at Awake) gets normalColor, pressedColor while held, or disabledColor when not interactable,
// through Graphic::SetTint, so its own colour stays free for tweens.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/CallbackList.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Graphic;

class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    enum class Transition { None, ColorTint };

    CallbackList<> onClick;
    Transition transition = Transition::ColorTint;
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    bool isPressed() const { return _pressed; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnPointerClick(const PointerEventData& eventData) override;

private:
    void ApplyTint();

    bool _interactable = true;
    bool _pressed = false;
};

}  // namespace engine
