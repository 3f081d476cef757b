/*
 * Computes the axis-aligned box around a node's four world corners for use as a clip rectangle.
 */
#include "engine/ui/RectMask.h"

#include <algorithm>

#include "engine/Node.h"

namespace engine {

Rect RectMask::WorldClipRect() const {
    if (node() == nullptr) return {};
    Vec2 c[4];
    node()->WorldCorners(c);
    // Starting from a real corner keeps the box right when all coordinates are negative.
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, c[i].x);
        maxX = std::max(maxX, c[i].x);
        minY = std::min(minY, c[i].y);
        maxY = std::max(maxY, c[i].y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
