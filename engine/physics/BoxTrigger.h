#pragma once
// A 2D trigger area: an axis-aligned box in the node's local space, centred on `offset` from the
// node's origin, `size` wide and high (local units, so the node's scale and rotation apply).
// The world box is the bounding box of the transformed corners.
//
// The trigger takes part in the overlap pass while it is active and enabled (registered in
// OnEnable, removed in OnDisable). Removal - disabling the component, deactivating its node or
// destroying it - sends Exit for every pair it was in, to both sides, at once.
//
// The pass keeps the world box between frames: it is recomputed only after the node (or an
// ancestor) changed its transform or parent, the size or offset changed, or the trigger was
// registered again, so a trigger that stands still costs nothing per frame.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class TriggerSystem;

class BoxTrigger : public Component {
public:
    BoxTrigger() = default;
    explicit BoxTrigger(Vec2 size, Vec2 offset = {}) : _size(size), _offset(offset) {}
    ~BoxTrigger() override;

    Vec2 size() const { return _size; }
    void SetSize(Vec2 size);
    Vec2 offset() const { return _offset; }
    void SetOffset(Vec2 offset);

    // The world box as of now (the overlap pass keeps its own copy).
    Rect WorldBounds() const;
    // The world box for a given local-to-world matrix of the node.
    Rect WorldBounds(const Affine2& localToWorld) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnWorldTransformChanged() override;

    // internal, kept by the trigger system
    TriggerSystem* registeredWith() const { return _system; }
    unsigned serial() const { return _serial; }

private:
    friend class TriggerSystem;
    struct Box {
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
        bool operator==(const Box&) const = default;
    };
    enum class Filed : unsigned char { No, Grid, Large };
    Box BoxFor(const Affine2& localToWorld) const;

    Vec2 _size{100, 100};
    Vec2 _offset{};
    TriggerSystem* _system = nullptr;
    unsigned _serial = 0;  // registration order; fresh on every registration
    // State of the overlap pass, valid while registered.
    Box _box;
    int _cellX0 = 0, _cellY0 = 0, _cellX1 = 0, _cellY1 = 0;  // grid cells the box is filed under
    Filed _filed = Filed::No;
    bool _dirty = false;       // in the system's list of boxes to recompute
    unsigned _queryStamp = 0;  // last query that saw it (a box spans several cells)
    unsigned _movedStep = 0;   // last Step that changed its box
};

}  // namespace engine
