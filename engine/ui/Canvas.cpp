/*
 * Converts points between screen, world and node space; both local conversions go through
 * ScreenToWorld and then the node's inverse transform.
 */
#include "engine/ui/Canvas.h"

#include "engine/Engine.h"
#include "engine/Node.h"

namespace engine {

Vec2 Canvas::ScreenToWorld(Vec2 screenPoint) { return Engine::Current().viewport().ScreenToCanvas(screenPoint); }

Vec2 Canvas::WorldToScreen(Vec2 worldPoint) { return Engine::Current().viewport().CanvasToScreen(worldPoint); }

bool Canvas::ScreenPointToLocalPointInRectangle(const Node& rect, Vec2 screenPoint, Vec2& local) {
    Affine2 m = rect.LocalToWorld();
    // A zero determinant, such as from an x scale of 0, has no inverse, so this returns before
    // local is written.
    if (m.a * m.d - m.b * m.c == 0) return false;
    local = m.Inverse().Apply(ScreenToWorld(screenPoint));
    return true;
}

bool Canvas::ScreenPointToLocalPoint(Vec2 screenPoint, Vec2& local) const {
    return node() != nullptr && ScreenPointToLocalPointInRectangle(*node(), screenPoint, local);
}

}  // namespace engine
