#pragma once
// A value between minValue and maxValue, shown by a fill and a handle and set by pressing or
// dragging along the track.
//
//   fillRect    node whose Image shows the value as its fill amount (fill method and origin
//               follow `direction`); the node's rectangle itself is left alone
//   handleRect  node moved along its parent's rectangle (the slide area) to the value; only
//               its position along the slider's axis changes
// The track that pointer positions are measured against is the handle's parent, else the fill
// node, else the slider's own node. A press jumps the value to the pointer; a drag follows it.
//
// SetValue clamps (and rounds with wholeNumbers), moves the visuals, and raises onValueChanged
// when the stored value changed. After changing minValue/maxValue call SetValue again.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/CallbackList.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Node;

class Slider : public Component, public IPointerDownHandler, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    Direction direction = Direction::LeftToRight;
    Ref<Node> fillRect;
    Ref<Node> handleRect;
    CallbackList<float> onValueChanged;

    float value() const { return _value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0..1 between minValue and maxValue.
    float normalizedValue() const;
    void SetNormalizedValue(float t);
    void UpdateVisuals();

    void OnEnable() override;
    void Start() override;
    void OnPointerDown(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;

private:
    float Sanitize(float value) const;
    void SetFromPointer(Vec2 canvasPosition);
    Node* Track() const;
    bool Vertical() const { return direction == Direction::BottomToTop || direction == Direction::TopToBottom; }
    bool Reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

    float _value = 0;
};

}  // namespace engine
