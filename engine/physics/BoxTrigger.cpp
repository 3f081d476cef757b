#include "engine/physics/BoxTrigger.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/physics/TriggerSystem.h"

namespace engine {

BoxTrigger::~BoxTrigger() {
    // A trigger freed without OnDisable (a node released from a tree that never went live) must
    // still leave the system, or the pass would read freed memory.
    if (_system != nullptr) _system->Unregister(*this);
}

Rect BoxTrigger::WorldBounds() const {
    if (node() == nullptr) return {};
    return WorldBounds(node()->LocalToWorld());
}

Rect BoxTrigger::WorldBounds(const Affine2& m) const {
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    const Vec2 corners[4] = {{offset.x - hx, offset.y - hy}, {offset.x - hx, offset.y + hy},
                             {offset.x + hx, offset.y + hy}, {offset.x + hx, offset.y - hy}};
    Vec2 p = m.Apply(corners[0]);
    float minX = p.x, maxX = p.x, minY = p.y, maxY = p.y;
    for (int i = 1; i < 4; ++i) {
        p = m.Apply(corners[i]);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void BoxTrigger::OnEnable() {
    if (_system == nullptr && Engine::HasCurrent()) Engine::Current().triggers().Register(*this);
}

void BoxTrigger::OnDisable() {
    if (_system != nullptr) _system->Unregister(*this);
}

}  // namespace engine
