#pragma once
// What a pointer handler learns about the gesture it is part of. Screen values are pixels (origin
// top-left, y down); canvas values are canvas/world units (origin centre, y up).
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Node;

struct PointerEventData {
    int pointerId = 0;      // 0 = mouse / first finger
    Vec2 position{};        // screen px, now
    Vec2 canvasPosition{};  // the same point on the canvas
    Vec2 delta{};           // screen px moved since the previous event of this pointer
    Vec2 pressPosition{};   // screen px where the press began
    Vec2 pressCanvasPosition{};
    float scrollDelta = 0;          // wheel steps, positive = away from the user (scroll events)
    bool dragging = false;          // a drag has begun in this gesture
    bool eligibleForClick = false;  // still a click candidate (pressed, no drag began)

    Ref<Node> pointerPressRaycast;    // topmost raycast target under the press (null: nothing hit)
    Ref<Node> pointerCurrentRaycast;  // topmost raycast target under `position` (down, up, scroll)
    Ref<Node> pointerDrag;            // node whose drag handlers get this gesture's drag, or null
};

}  // namespace engine
