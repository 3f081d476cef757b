#pragma once
// Scrolls `content` inside `viewport` (default: the ScrollRect's own node) by drag and by the
// wheel. Put a RectMask on the viewport to clip the content; the scroll rect does not add one.
//
// Geometry is worked out in the space of content's parent (usually the viewport itself): the
// content's rectangle must cover the viewport's. Content smaller than the viewport is pinned by
// its pivot (pivot y = 1 keeps it at the top).
//   Clamped       never goes past the edges
//   Elastic       may be pulled past them with growing resistance while dragged, and springs
//                 back over `elasticity` seconds after release
//   Unrestricted  no limits
// With inertia the content keeps moving after a drag, slowing by decelerationRate (the share of
// speed kept per second). A press stops it. Wheel steps move scrollSensitivity units (canvas)
// and stay inside the edges. Motion runs in Update on real time, so it works while game time
// is paused.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Node;

class ScrollRect : public Component,
                   public IPointerDownHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<Node> content;
    Ref<Node> viewport;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // s to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 60;  // canvas units per wheel step

    Vec2 velocity() const { return _velocity; }
    void StopMovement() { _velocity = {}; }
    // 0 = bottom (left) edge of the content in view, 1 = top (right) edge. With content no
    // larger than the viewport the position reads 0.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float t);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float t);

    void Update() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& eventData) override;
    void OnBeginDrag(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnEndDrag(const PointerEventData& eventData) override;
    void OnScroll(const PointerEventData& eventData) override;

private:
    struct Bounds {
        Vec2 min, max;
    };
    Node* View() const;
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    // Correction that would bring the content, moved by `delta`, back inside the edges.
    Vec2 CalculateOffset(Vec2 delta) const;
    Vec2 PointerInContentParent(Vec2 canvasPosition) const;
    void SetContentPosition(Vec2 position);
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(int axis, float t);

    bool _dragging = false;
    Vec2 _pointerStart{};
    Vec2 _contentStart{};
    Vec2 _velocity{};
    Vec2 _previousPosition{};
};

}  // namespace engine
