/*
 * Moves the content node by comparing two boxes, the view's and the content's, both expressed in
 * the space of the content's parent. CalculateOffset turns that comparison into the correction
 * that closes a gap at an edge, and dragging, the wheel and Update all build on it. A drag places
 * the content directly while Update measures its speed; once the drag ends, Update uses that speed
 * for coasting and springs back or stops at the edges. The normalized positions read and write the
 * same geometry as a share of the scrollable range.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"
#include "engine/Time.h"

namespace engine {

namespace {

// Let the same code serve both directions: 0 is x, anything else is y. This overload returns a
// reference, so it can be assigned to.
float& Axis(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Resistance when pulled past an edge: approaches the view size, never reaches it.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // With a view of 100, a pull of 100 gives (1 - 1 / 1.55) * 100, about 35.5.
    float magnitude = (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize;
    return overStretching < 0 ? -magnitude : magnitude;
}

// A critically damped spring step towards target over about smoothTime seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps the division below finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // True when the result lies beyond the target as seen from current, or exactly on it when
    // approaching from above; either way the spring is finished.
    if ((target - current > 0) == (result > target)) {  // overshot
        result = target;
        velocity = 0;
    }
    return result;
}

}  // namespace

Node* ScrollRect::View() const {
    if (Node* v = viewport.get()) return v;
    return node();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    Node* view = View();
    Node* c = content.get();
    if (view == nullptr || c == nullptr) return {};
    Vec2 corners[4];
    view->WorldCorners(corners);
    Node* space = c->parent();
    // Starts inside out, so the first corner sets both ends.
    Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (Vec2 corner : corners) {
        // Content without a parent has world space as its parent space, so the corners are used as
        // they are.
        Vec2 p = space != nullptr ? space->WorldToLocal(corner) : corner;
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    Node* c = content.get();
    if (c == nullptr) return {};
    Rect r = c->LocalRect();
    Affine2 m = c->LocalMatrix();
    const Vec2 corners[4] = {{r.x, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}, {r.x + r.w, r.y}};
    Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (Vec2 corner : corners) {
        Vec2 p = m.Apply(corner);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    // Content smaller than the view behaves as if grown to the view's size around its pivot.
    Bounds view = ViewBounds();
    // For a view of 100, content of 40 and pivot 1, grow is 60: min drops by 60 and max stays. The
    // box then matches the view in size, so only one position satisfies the edges.
    for (int axis = 0; axis < 2; ++axis) {
        float size = Axis(b.max, axis) - Axis(b.min, axis);
        float viewSize = Axis(view.max, axis) - Axis(view.min, axis);
        if (size < viewSize) {
            float grow = viewSize - size;
            float pivot = Axis(c->pivot(), axis);
            Axis(b.min, axis) -= grow * pivot;
            Axis(b.max, axis) += grow * (1 - pivot);
        }
    }
    return b;
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset{};
    if (movementType == MovementType::Unrestricted || !content) return offset;
    Bounds view = ViewBounds();
    Bounds c = ContentBounds();
    for (int axis = 0; axis < 2; ++axis) {
        // An axis that is switched off reports no correction, so it is never pulled back.
        if (axis == 0 ? !horizontal : !vertical) continue;
        float lo = Axis(c.min, axis) + Axis(delta, axis);
        float hi = Axis(c.max, axis) + Axis(delta, axis);
        // ContentBounds is at least as large as the view, so at most one side can show a gap. With
        // a view of 0..100 and content of -200..100, a delta of -30 puts hi at 70 and the offset
        // is 30.
        if (lo > Axis(view.min, axis))
            Axis(offset, axis) = Axis(view.min, axis) - lo;
        else if (hi < Axis(view.max, axis))
            Axis(offset, axis) = Axis(view.max, axis) - hi;
    }
    return offset;
}

Vec2 ScrollRect::PointerInContentParent(Vec2 canvasPosition) const {
    Node* c = content.get();
    if (c == nullptr || c->parent() == nullptr) return canvasPosition;
    return c->parent()->WorldToLocal(canvasPosition);
}

void ScrollRect::SetContentPosition(Vec2 position) {
    Node* c = content.get();
    if (c == nullptr) return;
    // Starts from the current position, so z and any axis that is switched off keep their values.
    Vec3 p = c->localPosition();
    if (horizontal) p.x = position.x;
    if (vertical) p.y = position.y;
    c->SetLocalPosition(p);
}

void ScrollRect::OnPointerDown(const PointerEventData&) { StopMovement(); }

void ScrollRect::OnBeginDrag(const PointerEventData& eventData) {
    if (!content) return;
    _dragging = true;
    _velocity = {};
    // From the press point, not from where the drag threshold was crossed: the content stays
    // under the finger.
    _pointerStart = PointerInContentParent(eventData.pressCanvasPosition);
    _contentStart = content->localPosition().xy();
}

void ScrollRect::OnDrag(const PointerEventData& eventData) {
    if (!_dragging || !content) return;
    Vec2 current = content->localPosition().xy();
    // Measured from the start of the drag rather than added up per event, so the resistance
    // applied below does not build up from one event to the next.
    Vec2 position = _contentStart + (PointerInContentParent(eventData.canvasPosition) - _pointerStart);
    Vec2 offset = CalculateOffset(position - current);
    // Brings the content back to the edge; the elastic case then gives back a reduced part of the
    // pull. Pulled 100 past the edge of a view of 100, the offset is -100 and the content rests
    // about 35.5 beyond it.
    position += offset;
    if (movementType == MovementType::Elastic) {
        Bounds view = ViewBounds();
        for (int axis = 0; axis < 2; ++axis) {
            float o = Axis(offset, axis);
            if (o != 0) Axis(position, axis) -= RubberDelta(o, Axis(view.max, axis) - Axis(view.min, axis));
        }
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData&) { _dragging = false; }

void ScrollRect::OnScroll(const PointerEventData& eventData) {
    if (!content) return;
    Vec2 position = content->localPosition().xy();
    // Away from the user shows what lies above (or to the left): the content moves down (right).
    if (vertical)
        position.y -= eventData.scrollDelta * scrollSensitivity;
    else if (horizontal)
        position.x += eventData.scrollDelta * scrollSensitivity;
    // The correction is applied in full even for Elastic, so the wheel does not stretch past an
    // edge.
    position += CalculateOffset(position - content->localPosition().xy());
    _velocity = {};
    SetContentPosition(position);
}

void ScrollRect::OnDisable() {
    // With the flag cleared, later drag events of the same gesture are ignored.
    _dragging = false;
    _velocity = {};
}

void ScrollRect::Update() {
    Node* c = content.get();
    if (c == nullptr) return;
    const float dt = Time::unscaledDeltaTime();
    // The drag speed below divides by dt.
    if (dt <= 0) return;
    Vec2 position = c->localPosition().xy();
    if (!_dragging) {
        Vec2 offset = CalculateOffset({});
        // At rest nothing is written, so the content stays wherever other code puts it within the
        // edges.
        if (offset != Vec2{} || _velocity != Vec2{}) {
            for (int axis = 0; axis < 2; ++axis) {
                float& v = Axis(_velocity, axis);
                float o = Axis(offset, axis);
                // Past an edge the spring takes over from inertia. It works on the same velocity,
                // so a fast release first carries on outward before it turns back.
                if (movementType == MovementType::Elastic && o != 0) {
                    float& p = Axis(position, axis);
                    if (std::abs(o) < 0.5f) {  // close enough: land instead of creeping forever
                        p += o;
                        v = 0;
                    } else {
                        p = SmoothDamp(p, p + o, v, elasticity, dt);
                    }
                } else if (inertia) {
                    // Raising the rate to dt makes the slowdown independent of the frame rate: at
                    // 0.135, 13.5 percent of the speed is left after one second.
                    v *= std::pow(decelerationRate, dt);
                    // Exponential decay never reaches zero, so speeds under one unit per second
                    // are cut off.
                    if (std::abs(v) < 1) v = 0;
                    Axis(position, axis) += v * dt;
                } else {
                    v = 0;
                }
            }
            // Checked after the move, so a coasting step that would cross an edge ends on it and
            // loses its speed on that axis.
            if (movementType == MovementType::Clamped) {
                Vec2 correction = CalculateOffset(position - c->localPosition().xy());
                position += correction;
                if (correction.x != 0) _velocity.x = 0;
                if (correction.y != 0) _velocity.y = 0;
            }
            SetContentPosition(position);
        }
    } else if (inertia) {
        Vec2 measured = (position - _previousPosition) / dt;
        // Blends towards the newest measurement to even out jitter: at dt 0.02 k is 0.2, and from
        // 0.1 on the measurement is taken whole.
        float k = std::min(1.f, dt * 10);
        _velocity = {Lerp(_velocity.x, measured.x, k), Lerp(_velocity.y, measured.y, k)};
    }
    if (!horizontal) _velocity.x = 0;
    if (!vertical) _velocity.y = 0;
    // Recorded after any move above, so the next frame's drag speed covers just the movement since
    // this one.
    _previousPosition = c->localPosition().xy();
}

float ScrollRect::NormalizedPosition(int axis) const {
    Bounds view = ViewBounds();
    Bounds c = ContentBounds();
    float range = (Axis(c.max, axis) - Axis(c.min, axis)) - (Axis(view.max, axis) - Axis(view.min, axis));
    if (range <= 0) return 0;
    // A view of 0..100 over content of -150..150 has a range of 200 and reads 150 / 200 = 0.75.
    // The result is not clamped, so an elastic pull can read below 0 or above 1.
    return (Axis(view.min, axis) - Axis(c.min, axis)) / range;
}

void ScrollRect::SetNormalizedPosition(int axis, float t) {
    Node* c = content.get();
    if (c == nullptr) return;
    Bounds view = ViewBounds();
    Bounds b = ContentBounds();
    float range = (Axis(b.max, axis) - Axis(b.min, axis)) - (Axis(view.max, axis) - Axis(view.min, axis));
    if (range <= 0) return;
    // The inverse of NormalizedPosition: 0.75 with a range of 200 puts the content's lower edge at
    // -150.
    float wantedMin = Axis(view.min, axis) - std::clamp(t, 0.f, 1.f) * range;
    Vec3 p = c->localPosition();
    (axis == 0 ? p.x : p.y) += wantedMin - Axis(b.min, axis);
    // Written directly rather than through SetContentPosition, so it also moves an axis that is
    // switched off for scrolling.
    c->SetLocalPosition(p);
    _velocity = {};
}

float ScrollRect::verticalNormalizedPosition() const { return NormalizedPosition(1); }
void ScrollRect::SetVerticalNormalizedPosition(float t) { SetNormalizedPosition(1, t); }
float ScrollRect::horizontalNormalizedPosition() const { return NormalizedPosition(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float t) { SetNormalizedPosition(0, t); }

}  // namespace engine
