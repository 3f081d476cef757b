#pragma once
// Pointer dispatch to UI targets, and keyboard/text routing to the focused input field.
// The engine hands every input event to Dispatch in its event phase, in arrival order.
//
// Raycast: the topmost Graphic under the point wins - topmost = drawn last, i.e. the last one in
// draw order (later sibling over earlier, child over parent, active scene after the persistent
// one: the order of Engine::ForEachActiveNode, which the render pass also draws in). Only
// graphics that are active and enabled with raycastTarget on count; a point outside the canvas
// (in the letterbox bars) or outside an enclosing RectMask hits nothing.
//
// Handler search: from the hit node up through its ancestors, separately for each handler kind,
// the first node with an active and enabled component implementing it handles that kind; every
// such component on that node is called, in component order. The drag handler is the first node
// with any of the three drag interfaces.
//
// One gesture per pointerId:
//   PointerDown  raycast; OnPointerDown to the down handler. The up, click and drag handlers are
//                found now and kept for the gesture (weakly: a destroyed one is skipped). Ends
//                text editing unless the press is on the focused field's node or below it.
//   PointerMove  once the pointer is more than DRAG_THRESHOLD screen px from the press point and
//                there is a drag handler: OnBeginDrag then OnDrag; every later move OnDrag.
//                Without a drag handler no drag begins, however far the pointer travels.
//   PointerUp    OnPointerUp to the up handler; then OnPointerClick to the click handler when no
//                drag began and the click handler found from the node under the release is the
//                same node; then OnEndDrag when a drag began.
//   Wheel        OnScroll to the scroll handler found from the node under the pointer.
//   KeyDown, Text  to the focused InputField.
// A second PointerDown for a pointer that is still down ends its open gesture as a release
// without click; CancelGestures (and an EnteredBackground event, should one be dispatched) does
// that for every pointer. Moves of a pointer that is not down are ignored.
#include <vector>

#include "engine/Input.h"
#include "engine/Ref.h"
#include "engine/Viewport.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Node;
class InputField;

class EventSystem {
public:
    static constexpr float DRAG_THRESHOLD = 10;  // screen px

    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    void Dispatch(const InputEvent& event, const Viewport& viewport);

    // The topmost raycast target at a screen point, or null.
    Node* Raycast(Vec2 screenPoint, const Viewport& viewport) const;
    Node* RaycastWorld(Vec2 worldPoint) const;

    // The field that receives typed text, or null. Setting a new one ends editing on the old one.
    InputField* textFocus() const { return _textFocus.get(); }
    void SetTextFocus(InputField* field);

    bool IsPointerDown(int pointerId) const;
    // Ends every open gesture as a release without click.
    void CancelGestures();

private:
    struct Gesture {
        PointerEventData data;
        Ref<Node> upHandler;
        Ref<Node> clickHandler;
    };

    Gesture* FindGesture(int pointerId);
    void PointerDown(const InputEvent& event, const Viewport& viewport);
    void PointerMove(const InputEvent& event, const Viewport& viewport);
    void PointerUp(const InputEvent& event, const Viewport& viewport);
    void Scroll(const InputEvent& event, const Viewport& viewport);
    void EndGesture(Gesture& gesture, bool allowClick, const Viewport& viewport);
    void ForgetGesture(int pointerId);

    std::vector<Gesture> _gestures;  // open gestures, one per pointer that is down
    Ref<InputField> _textFocus;
};

}  // namespace engine
