/*
 * Keeps one number within a range and mirrors it in a fill image and a handle. A pointer position
 * becomes a share of the track, then a value, and passes through SetValue, which stores it,
 * updates the visuals and notifies listeners last. Direction enters only through Vertical and
 * Reversed, used alike for drawing and for reading the pointer so that the two agree.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"
#include "engine/ui/Image.h"

namespace engine {

float Slider::Sanitize(float value) const {
    // std::clamp needs its bounds in order, and minValue may be the larger one.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    float v = std::clamp(value, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float value) {
    float v = Sanitize(value);
    bool changed = v != _value;
    _value = v;
    // Runs even when the value is unchanged, as the limits or the direction may have changed.
    UpdateVisuals();
    if (changed) onValueChanged.Invoke(_value);
}

void Slider::SetValueWithoutNotify(float value) {
    _value = Sanitize(value);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero below.
    if (maxValue == minValue) return 0;
    // Also works for a falling range: from 10 to 0, the value 4 gives -6 / -10 = 0.6.
    return std::clamp((_value - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float t) { SetValue(Lerp(minValue, maxValue, std::clamp(t, 0.f, 1.f))); }

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    if (Node* fill = fillRect.get()) {
        if (auto* image = fill->GetComponent<Image>()) {
            image->fillMethod = Vertical() ? Image::FillMethod::Vertical : Image::FillMethod::Horizontal;
            image->fillOrigin = Reversed() ? 1 : 0;
            image->fillAmount = t;
        }
    }
    if (Node* handle = handleRect.get(); handle != nullptr && handle->parent() != nullptr) {
        Rect area = handle->parent()->LocalRect();
        // With a value share of 0.25, a reversed slider puts the handle 0.75 along the area from
        // its left or bottom.
        float along = Reversed() ? 1 - t : t;
        Vec3 p = handle->localPosition();
        if (Vertical())
            p.y = area.y + along * area.h;
        else
            p.x = area.x + along * area.w;
        handle->SetLocalPosition(p);
    }
}

// Both: OnEnable for re-enabling, Start for fields set after the component went live.
void Slider::OnEnable() { UpdateVisuals(); }

void Slider::Start() { UpdateVisuals(); }

Node* Slider::Track() const {
    if (Node* handle = handleRect.get(); handle != nullptr && handle->parent() != nullptr) return handle->parent();
    if (Node* fill = fillRect.get()) return fill;
    return node();
}

void Slider::SetFromPointer(Vec2 canvasPosition) {
    Node* track = Track();
    if (track == nullptr) return;
    Rect r = track->LocalRect();
    Vec2 local = track->WorldToLocal(canvasPosition);
    // A track without extent along the axis counts as 0 instead of dividing by zero.
    float t = Vertical() ? (r.h > 0 ? (local.y - r.y) / r.h : 0) : (r.w > 0 ? (local.x - r.x) / r.w : 0);
    t = std::clamp(t, 0.f, 1.f);
    // Undoes the flip made in UpdateVisuals, so the handle lands under the pointer.
    SetNormalizedValue(Reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(const PointerEventData& eventData) {
    if (interactable) SetFromPointer(eventData.canvasPosition);
}

void Slider::OnDrag(const PointerEventData& eventData) {
    if (interactable) SetFromPointer(eventData.canvasPosition);
}

}  // namespace engine
