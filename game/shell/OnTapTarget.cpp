/*
 * Defers onTap by passing it to ButtonPress::Start as the completion callback, which a refused
 * punch never runs.
 */
#include "game/shell/OnTapTarget.h"

#include "game/shell/ButtonPress.h"

namespace tenfold {

void OnTapTarget::OnPointerClick(const engine::PointerEventData&) {
    OnPress();
    ButtonPress::PlaySound();
}

void OnTapTarget::OnPress() {
    ButtonPress::Start(*this, _isPressAnimtaionComplete, _press, [this] { onTap.Invoke(); });
}

}  // namespace tenfold
