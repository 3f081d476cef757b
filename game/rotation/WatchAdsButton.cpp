/*
 * Turns pointer events into a three-look button and an onClick call. The handlers share `state`:
 * down and up move it between Pressed and Normal, and Disable makes each pointer handler return at
 * once. The looks are image nodes switched on and off.
 */
#include "game/rotation/WatchAdsButton.h"

#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "game/rotation/PressPunch.h"
#include "game/state/GameEvents.h"
#include "game/state/SoundNames.h"

namespace tenfold {
namespace {

void Show(const engine::Ref<engine::Image>& image, bool shown) {
    if (image) image->node()->SetActive(shown);
}

}  // namespace

void WatchAdsButton::Start() {
    state = State::Normal;
    Show(disableImage, false);
    Show(normalImage, true);
}

void WatchAdsButton::OnPointerDown(const engine::PointerEventData& /*eventData*/) {
    if (state == State::Disable) return;
    state = State::Pressed;
    Show(normalImage, false);
    Show(clickedImage, true);
}

void WatchAdsButton::OnPointerUp(const engine::PointerEventData& /*eventData*/) {
    if (state == State::Disable) return;
    state = State::Normal;
    Show(normalImage, true);
    Show(clickedImage, false);
}

// Leaves state and look alone; going back to Normal is the work of OnPointerUp.
void WatchAdsButton::OnPointerClick(const engine::PointerEventData& /*eventData*/) {
    if (state == State::Disable) return;
    GameEvents::PlaySound.Raise("Button", SoundNames::SOUND_VOLUMN, false);
    OnPress();
    onClick.Invoke();
}

void WatchAdsButton::UpdateButtonState() {
    // All three looks are set from the one state, so the previous look goes out without having to
    // be known.
    Show(normalImage, state == State::Normal);
    Show(clickedImage, state == State::Pressed);
    Show(disableImage, state == State::Disable);
}

void WatchAdsButton::OnPress() { PressPunch::Play(node(), this, _press, _isPressAnimtaionComplete); }

}  // namespace tenfold
