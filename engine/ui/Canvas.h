#pragma once
// The screen canvas: 1080 x 1920 units, origin at its centre, y up, letterboxed onto the screen
// (see Viewport.h). World units are canvas units, so a node at the root with an identity
// transform is in canvas space. A Canvas component marks the node that game code converts
// pointer positions against; the conversions also work on any other node.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Node;

class Canvas : public Component {
public:
    // Screen pixels (origin top-left, y down) to world/canvas units, through the running
    // engine's viewport. Points in the letterbox bars map outside the canvas.
    static Vec2 ScreenToWorld(Vec2 screenPoint);
    static Vec2 WorldToScreen(Vec2 worldPoint);
    // The screen point in the local space of `rect` (relative to its origin, the pivot point).
    // False, with `local` untouched, when the node is scaled to nothing.
    static bool ScreenPointToLocalPointInRectangle(const Node& rect, Vec2 screenPoint, Vec2& local);
    // The same for this canvas's own node.
    bool ScreenPointToLocalPoint(Vec2 screenPoint, Vec2& local) const;
};

}  // namespace engine
