/*
 * Turns pointer events into a pressed flag and an onClick call; state changes end in ApplyTint,
 * which derives the colour afresh from the two flags.
 */
#include "engine/ui/Button.h"

#include "engine/Node.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Button::SetInteractable(bool interactable) {
    _interactable = interactable;
    // Drops a press in progress, so enabling the button again before the release shows
    // normalColor.
    if (!interactable) _pressed = false;
    ApplyTint();
}

void Button::Awake() {
    if (!targetGraphic && node() != nullptr) targetGraphic = node()->GetComponent<Graphic>();
}

void Button::OnEnable() { ApplyTint(); }

void Button::OnDisable() {
    _pressed = false;
    ApplyTint();
}

void Button::OnPointerDown(const PointerEventData&) {
    if (!_interactable) return;
    _pressed = true;
    ApplyTint();
}

void Button::OnPointerUp(const PointerEventData&) {
    _pressed = false;
    ApplyTint();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (_interactable && isActiveAndEnabled()) onClick.Invoke();
}

void Button::ApplyTint() {
    Graphic* graphic = targetGraphic.get();
    if (graphic == nullptr || transition != Transition::ColorTint) return;
    // Disabled is tested first, so it wins over pressed.
    graphic->SetTint(!_interactable ? disabledColor : _pressed ? pressedColor : normalColor);
}

}  // namespace engine
