/*
 * Turns a node-local box into world bounds and tells the trigger system when they may have
 * changed. OnEnable registers with the current engine's system; while _system is set, changes to
 * size, offset or transform only mark the trigger, and the box is recomputed once in the next Step
 * however many changes came before. Disabling or destroying the trigger unregisters it.
 */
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

void BoxTrigger::SetSize(Vec2 size) {
    if (size == _size) return;
    _size = size;
    if (_system != nullptr) _system->MarkMoved(*this);
}

void BoxTrigger::SetOffset(Vec2 offset) {
    if (offset == _offset) return;
    _offset = offset;
    if (_system != nullptr) _system->MarkMoved(*this);
}

Rect BoxTrigger::WorldBounds() const {
    if (node() == nullptr) return {};
    return WorldBounds(node()->LocalToWorld());
}

Rect BoxTrigger::WorldBounds(const Affine2& m) const {
    Box b = BoxFor(m);
    return {b.minX, b.minY, b.maxX - b.minX, b.maxY - b.minY};
}

// After a rotation any corner can be the extreme one, so all four are compared: a 100 x 100 box
// turned 45 degrees gets bounds about 141.4 wide and high. Starting from the first corner keeps
// the world origin out of the result.
BoxTrigger::Box BoxTrigger::BoxFor(const Affine2& m) const {
    const float hx = _size.x * 0.5f, hy = _size.y * 0.5f;
    const Vec2 corners[4] = {{_offset.x - hx, _offset.y - hy},
                             {_offset.x - hx, _offset.y + hy},
                             {_offset.x + hx, _offset.y + hy},
                             {_offset.x + hx, _offset.y - hy}};
    Vec2 p = m.Apply(corners[0]);
    Box b{p.x, p.y, p.x, p.y};
    for (int i = 1; i < 4; ++i) {
        p = m.Apply(corners[i]);
        b.minX = std::min(b.minX, p.x);
        b.maxX = std::max(b.maxX, p.x);
        b.minY = std::min(b.minY, p.y);
        b.maxY = std::max(b.maxY, p.y);
    }
    return b;
}

void BoxTrigger::OnEnable() {
    if (_system == nullptr && Engine::HasCurrent()) Engine::Current().triggers().Register(*this);
}

void BoxTrigger::OnDisable() {
    if (_system != nullptr) _system->Unregister(*this);
}

void BoxTrigger::OnWorldTransformChanged() {
    if (_system != nullptr) _system->MarkMoved(*this);
}

}  // namespace engine
