/*
 * Looks up the Shape on its own node once, in Awake, and hands pointer events on to it, with one
 * time gate for presses and another for clicks.
 */
#include "game/board/ShapeTouchArea.h"

#include "engine/Node.h"
#include "game/board/Shape.h"

namespace tenfold {

void ShapeTouchArea::Awake() {
    _shape = node()->GetComponent<Shape>();
    // Invoke finds these by name, so the strings must match the ones used in the handlers below.
    RegisterMethod("ResetCanDown", [this] { _canDown = true; });
    RegisterMethod("ResetCanClick", [this] { _canClick = true; });
}

void ShapeTouchArea::OnPointerDown(const engine::PointerEventData& eventData) {
    Shape* shape = _shape.get();
    // A dropped press returns before Invoke and so does not lengthen the wait: accepted at 0 s,
    // dropped at 0.15 s, open again at 0.2 s.
    if (!_canDown || shape == nullptr) return;
    shape->OnPointerDown(eventData);
    _canDown = false;
    Invoke("ResetCanDown", REPEAT_SECONDS);
}

void ShapeTouchArea::OnPointerClick(const engine::PointerEventData& eventData) {
    Shape* shape = _shape.get();
    // Clicks have their own flag because a quick tap sends press and click within 0.2 s; a shared
    // flag would drop the click.
    if (!_canClick || shape == nullptr) return;
    shape->OnPointerClick(eventData);
    _canClick = false;
    Invoke("ResetCanClick", REPEAT_SECONDS);
}

void ShapeTouchArea::OnPointerUp(const engine::PointerEventData& eventData) {
    if (Shape* shape = _shape.get()) shape->OnPointerUp(eventData);
}

void ShapeTouchArea::OnBeginDrag(const engine::PointerEventData& eventData) {
    if (Shape* shape = _shape.get()) shape->OnBeginDrag(eventData);
}

void ShapeTouchArea::OnDrag(const engine::PointerEventData& eventData) {
    if (Shape* shape = _shape.get()) shape->OnDrag(eventData);
}

}  // namespace tenfold
