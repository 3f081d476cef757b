/*
 * Lets one click through, then ignores further clicks until Reset or Start puts the state back to
 * Normal.
 */
#include "game/shell/ToggleButton.h"

#include "game/shell/ButtonPress.h"

namespace tenfold {

void ToggleButton::Start() { state = State::Normal; }

void ToggleButton::OnPointerClick(const engine::PointerEventData&) {
    if (state == State::Clicked) return;
    // Set before onClick runs, so a callback that re-enters this handler returns at once.
    state = State::Clicked;
    OnPress();
    onClick.Invoke();
    ButtonPress::PlaySound();
    ButtonPress::ShowLook(clickedImage, normalImage);
}

void ToggleButton::OnPress() { ButtonPress::Start(*this, _isPressAnimtaionComplete, _press); }

void ToggleButton::Reset() {
    state = State::Normal;
    ButtonPress::ShowLook(normalImage, clickedImage);
}

}  // namespace tenfold
