#pragma once
// Receives the pointer events of a piece (the node's raycast graphic is its touch area) and
// forwards them to the Shape on the same node, filtering repeats: a second press or click within
// REPEAT_SECONDS (game time) of the last accepted one is dropped. Releases and drags always pass;
// the Shape ignores those of a gesture that did not pick it up (a dropped press among them).
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace tenfold {

class Shape;

class ShapeTouchArea : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerClickHandler,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler {
public:
    static constexpr float REPEAT_SECONDS = 0.2f;

    void Awake() override;
    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;
    void OnPointerClick(const engine::PointerEventData& eventData) override;
    void OnBeginDrag(const engine::PointerEventData& eventData) override;
    void OnDrag(const engine::PointerEventData& eventData) override;

private:
    engine::Ref<Shape> _shape;
    bool _canClick = true;
    bool _canDown = true;
};

}  // namespace tenfold
