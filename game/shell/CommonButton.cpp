/*
 * Turns pointer events into a swap of two images, a sound and a callback. OnPress discards the
 * result of ButtonPress::Start, so a refused punch does not hold back onClick.
 */
#include "game/shell/CommonButton.h"

#include "game/shell/ButtonPress.h"

namespace tenfold {

void CommonButton::Start() { state = State::Normal; }

void CommonButton::OnPointerDown(const engine::PointerEventData&) {
    state = State::Pressed;
    ButtonPress::ShowLook(clickedImage, normalImage);
}

void CommonButton::OnPointerUp(const engine::PointerEventData&) {
    state = State::Normal;
    ButtonPress::ShowLook(normalImage, clickedImage);
}

void CommonButton::OnPointerClick(const engine::PointerEventData&) {
    ButtonPress::PlaySound();
    OnPress();
    onClick.Invoke();
}

void CommonButton::OnPress() { ButtonPress::Start(*this, _isPressAnimtaionComplete, _press); }

}  // namespace tenfold
