#pragma once
// A 2D trigger area: an axis-aligned box in the node's local space, centred on `offset` from the
// node's origin, `size` wide and high (local units, so the node's scale and rotation apply).
// The world box is the bounding box of the transformed corners.
//
// The trigger takes part in the overlap pass while it is active and enabled (registered in
// OnEnable, removed in OnDisable). Removal - disabling the component, deactivating its node or
// destroying it - sends Exit for every pair it was in, to both sides, at once.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class TriggerSystem;

class BoxTrigger : public Component {
public:
    BoxTrigger() = default;
    explicit BoxTrigger(Vec2 size_, Vec2 offset_ = {}) : size(size_), offset(offset_) {}
    ~BoxTrigger() override;

    Vec2 size{100, 100};
    Vec2 offset{};

    // The world box as of now (the overlap pass computes its own copy once per frame).
    Rect WorldBounds() const;
    // The world box for a given local-to-world matrix of the node.
    Rect WorldBounds(const Affine2& localToWorld) const;

    void OnEnable() override;
    void OnDisable() override;

    // internal, kept by the trigger system
    TriggerSystem* registeredWith() const { return _system; }
    void SetRegistration(TriggerSystem* system, unsigned serial) {
        _system = system;
        _serial = serial;
    }
    unsigned serial() const { return _serial; }

private:
    TriggerSystem* _system = nullptr;
    unsigned _serial = 0;  // registration order; fresh on every registration
};

}  // namespace engine
