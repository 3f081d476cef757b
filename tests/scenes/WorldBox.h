#pragma once
// A node's rectangle on the canvas (world units), for layout checks: what overlaps what, what
// lies inside what.
#include <algorithm>

#include "engine/Math.h"
#include "engine/Node.h"

namespace scene_test {

struct Box {
    float left, bottom, right, top;
    bool Overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
    bool Inside(const Box& o) const { return left >= o.left && right <= o.right && bottom >= o.bottom && top <= o.top; }
};

inline Box WorldBox(const engine::Node& node) {
    engine::Vec2 corners[4];
    node.WorldCorners(corners);
    Box box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const engine::Vec2& c : corners) {
        box.left = std::min(box.left, c.x);
        box.right = std::max(box.right, c.x);
        box.bottom = std::min(box.bottom, c.y);
        box.top = std::max(box.top, c.y);
    }
    return box;
}

}  // namespace scene_test
