/*
 * Turns input events into handler calls on nodes. A press raycasts the scenes, looks up the
 * handler nodes and stores them in a gesture; moves and the release then find that gesture by
 * pointerId and reuse those nodes, while wheel events look up their handler afresh. Handlers may
 * call back into this class, so gesture data is copied or taken out of _gestures before they run.
 * Keys and text bypass raycasting and go to _textFocus.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectMask.h"

namespace engine {

namespace {

// Disabled components don't count, so a node whose only handler is disabled lets the search move
// on to its parent.
template <class Handler>
bool HasHandler(const Node& node) {
    for (const auto& c : node.components()) {
        if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get()) != nullptr) return true;
    }
    return false;
}

template <class Handler>
Node* FindHandler(Node* from) {
    for (Node* n = from; n != nullptr; n = n->parent()) {
        if (HasHandler<Handler>(*n)) return n;
    }
    return nullptr;
}

// Picks one node for the whole drag: a node with only IEndDragHandler still takes the drag from
// its ancestors, which then get no OnBeginDrag or OnDrag.
Node* FindDragHandler(Node* from) {
    for (Node* n = from; n != nullptr; n = n->parent()) {
        if (HasHandler<IBeginDragHandler>(*n) || HasHandler<IDragHandler>(*n) || HasHandler<IEndDragHandler>(*n)) {
            return n;
        }
    }
    return nullptr;
}

// Calls fn on each active and enabled component of the node implementing Handler. Handlers may
// add or remove components; the walk re-reads the list and never runs past its end.
template <class Handler, class Fn>
void Execute(const Ref<Node>& target, Fn&& fn) {
    Node* node = target.get();
    if (node == nullptr) return;
    for (std::size_t i = 0; i < node->components().size(); ++i) {
        Component* c = node->components()[i].get();
        auto* handler = dynamic_cast<Handler*>(c);
        if (handler != nullptr && c->isActiveAndEnabled()) fn(*handler);
        // The callback may have destroyed the node; the emptied reference stops the loop before
        // node is used again.
        if (!target) return;
    }
}

// The walk starts at the node itself, so a mask also clips graphics on its own node, and every
// enclosing mask must contain the point.
bool ClippedByMask(const Node& node, Vec2 world) {
    for (const Node* n = &node; n != nullptr; n = n->parent()) {
        for (const auto& c : n->components()) {
            auto* mask = dynamic_cast<RectMask*>(c.get());
            if (mask != nullptr && mask->isActiveAndEnabled() && !mask->WorldClipRect().Contains(world)) return true;
        }
    }
    return false;
}

// The node of the subtree drawn last whose raycast target contains the point, or null.
Node* TopmostHit(Node& node, Vec2 world) {
    // Skips the whole subtree, since children of an inactive node can't be hit either.
    if (!node.activeSelf()) return nullptr;
    // Tests before decrementing because the index is unsigned: 3 children give 2, 1, 0 and no
    // children give no pass.
    for (std::size_t i = node.childCount(); i-- > 0;) {
        if (Node* hit = TopmostHit(*node.GetChild(i), world)) return hit;
    }
    for (const auto& c : node.components()) {
        auto* graphic = dynamic_cast<Graphic*>(c.get());
        if (graphic == nullptr || !graphic->raycastTarget || !graphic->isActiveAndEnabled()) continue;
        // The mask walk up the ancestors comes second, so it is paid only for graphics that
        // contain the point.
        if (graphic->Raycast(world) && !ClippedByMask(node, world)) return &node;
    }
    return nullptr;
}

bool IsInSubtree(const Node* node, const Node* root) {
    for (; node != nullptr; node = node->parent()) {
        if (node == root) return true;
    }
    return false;
}

}  // namespace

EventSystem::EventSystem() = default;
EventSystem::~EventSystem() = default;

// The bars are ruled out here because RaycastWorld has no canvas bounds check and could hit a node
// that sticks out.
Node* EventSystem::Raycast(Vec2 screenPoint, const Viewport& viewport) const {
    if (!viewport.InsideCanvas(screenPoint)) return nullptr;
    return RaycastWorld(viewport.ScreenToCanvas(screenPoint));
}

Node* EventSystem::RaycastWorld(Vec2 worldPoint) const {
    if (!Engine::HasCurrent()) return nullptr;
    // Later in draw order is on top, so the walk goes backwards through the draw order (the
    // active scene over the persistent one, last child first, a node after its children) and
    // stops at the first hit: a press costs the nodes above the target, not the whole tree.
    // The persistent scene's overlay layers sit above the active scene (see RenderTree).
    SceneManager& scenes = Engine::Current().scenes();
    const Scene& persistent = scenes.persistentScene();
    const std::size_t overlays = persistent.FirstOverlayRoot();
    auto hitIn = [&](const Scene* scene, std::size_t from, std::size_t to) -> Node* {
        if (scene == nullptr) return nullptr;
        for (std::size_t i = to; i-- > from;) {
            if (Node* hit = TopmostHit(*scene->roots()[i], worldPoint)) return hit;
        }
        return nullptr;
    };
    // With 5 persistent roots and FirstOverlayRoot() at 3, roots 4 and 3 are tried first, then the
    // active scene, then persistent roots 2, 1 and 0.
    if (Node* hit = hitIn(&persistent, overlays, persistent.roots().size())) return hit;
    if (const Scene* active = scenes.activeScene()) {
        if (Node* hit = hitIn(active, 0, active->roots().size())) return hit;
    }
    return hitIn(&persistent, 0, overlays);
}

void EventSystem::SetTextFocus(InputField* field) {
    InputField* old = _textFocus.get();
    if (old == field) return;
    // Stored before the old field is deactivated, so code run by that call already sees the new
    // focus. A null field just ends editing.
    _textFocus = field;
    if (old != nullptr && old->isFocused()) old->DeactivateInputField();
}

bool EventSystem::IsPointerDown(int pointerId) const {
    return std::any_of(_gestures.begin(), _gestures.end(),
                       [&](const Gesture& g) { return g.data.pointerId == pointerId; });
}

// The pointer goes into the vector, so it is invalid once a gesture is added or removed.
EventSystem::Gesture* EventSystem::FindGesture(int pointerId) {
    for (auto& g : _gestures) {
        if (g.data.pointerId == pointerId) return &g;
    }
    return nullptr;
}

void EventSystem::Dispatch(const InputEvent& event, const Viewport& viewport) {
    switch (event.type) {
        case InputEventType::PointerDown: PointerDown(event, viewport); break;
        case InputEventType::PointerMove: PointerMove(event, viewport); break;
        case InputEventType::PointerUp: PointerUp(event, viewport); break;
        case InputEventType::Wheel: Scroll(event, viewport); break;
        case InputEventType::KeyDown:
            if (InputField* field = _textFocus.get()) field->ProcessKey(event.key);
            break;
        case InputEventType::Text:
            if (InputField* field = _textFocus.get()) field->ProcessText(event.text);
            break;
        case InputEventType::EnteredBackground: CancelGestures(); break;
        default: break;
    }
}

void EventSystem::PointerDown(const InputEvent& event, const Viewport& viewport) {
    if (Gesture* open = FindGesture(event.pointerId)) {
        // Moved out before the erase that would destroy it, and erased before handlers run, so
        // they no longer find the old gesture.
        Gesture stale = std::move(*open);
        ForgetGesture(event.pointerId);
        EndGesture(stale, false, viewport);
    }

    Gesture g;
    PointerEventData& d = g.data;
    d.pointerId = event.pointerId;
    d.position = d.pressPosition = event.screen;
    d.canvasPosition = d.pressCanvasPosition = viewport.ScreenToCanvas(event.screen);
    d.eligibleForClick = true;
    Node* hit = Raycast(event.screen, viewport);
    d.pointerPressRaycast = hit;
    d.pointerCurrentRaycast = hit;
    d.pointerDrag = FindDragHandler(hit);
    Ref<Node> downHandler = FindHandler<IPointerDownHandler>(hit);
    g.upHandler = FindHandler<IPointerUpHandler>(hit);
    g.clickHandler = FindHandler<IPointerClickHandler>(hit);

    // A press that hits nothing has a null hit, which is in no subtree, so it ends editing too.
    if (InputField* field = _textFocus.get(); field != nullptr && !IsInSubtree(hit, field->node())) {
        field->DeactivateInputField();
    }
    // Added before OnPointerDown runs, so IsPointerDown is already true there and a handler can
    // cancel this gesture. The callback reads the local g, which stays valid if the list changes.
    _gestures.push_back(g);
    Execute<IPointerDownHandler>(downHandler, [&](IPointerDownHandler& h) { h.OnPointerDown(g.data); });
}

void EventSystem::PointerMove(const InputEvent& event, const Viewport& viewport) {
    Gesture* g = FindGesture(event.pointerId);
    if (g == nullptr) return;
    PointerEventData& d = g->data;
    // Must precede the position update, or the delta would be zero.
    d.delta = event.screen - d.position;
    d.position = event.screen;
    d.canvasPosition = viewport.ScreenToCanvas(event.screen);
    bool begin = false;
    // Measured from the press point, not the last move: from (100, 100), a move to (106, 108) is
    // exactly 10 and starts nothing, while (107, 108) is about 10.6 and does. Once begun, the drag
    // goes on even if the pointer returns.
    if (!d.dragging && d.pointerDrag && (d.position - d.pressPosition).Length() > DRAG_THRESHOLD) {
        d.dragging = true;
        d.eligibleForClick = false;
        begin = true;
    }
    if (!d.dragging) return;
    // Handlers run on a copy: they may end gestures (popups, scene changes) and so touch the list.
    const PointerEventData data = d;
    if (begin) Execute<IBeginDragHandler>(data.pointerDrag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    Execute<IDragHandler>(data.pointerDrag, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::PointerUp(const InputEvent& event, const Viewport& viewport) {
    Gesture* open = FindGesture(event.pointerId);
    if (open == nullptr) return;
    // Taken off the list before any callback, so IsPointerDown is already false in OnPointerUp.
    Gesture g = std::move(*open);
    ForgetGesture(event.pointerId);
    g.data.delta = event.screen - g.data.position;
    g.data.position = event.screen;
    g.data.canvasPosition = viewport.ScreenToCanvas(event.screen);
    EndGesture(g, true, viewport);
}

void EventSystem::EndGesture(Gesture& g, bool allowClick, const Viewport& viewport) {
    PointerEventData& d = g.data;
    Node* hit = allowClick ? Raycast(d.position, viewport) : nullptr;
    d.pointerCurrentRaycast = hit;
    // Compares handler nodes, not hit nodes: pressing one child of a button and releasing over
    // another still clicks. Decided before OnPointerUp, whose handler may change the tree.
    const bool click = allowClick && d.eligibleForClick && g.clickHandler &&
                       FindHandler<IPointerClickHandler>(hit) == g.clickHandler.get();
    d.eligibleForClick = false;
    Execute<IPointerUpHandler>(g.upHandler, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    if (click) Execute<IPointerClickHandler>(g.clickHandler, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    // The flag stays true through OnEndDrag, so the up, click and end handlers can tell that a
    // drag took place.
    if (d.dragging) {
        Execute<IEndDragHandler>(d.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
        d.dragging = false;
    }
}

void EventSystem::ForgetGesture(int pointerId) {
    std::erase_if(_gestures, [&](const Gesture& g) { return g.data.pointerId == pointerId; });
}

void EventSystem::CancelGestures() {
    std::vector<Gesture> open;
    // Emptying the list first lets handlers cancel again or start gestures without disturbing this
    // loop.
    open.swap(_gestures);
    // A default viewport will do without an engine, because ending without a click does no
    // raycast.
    Viewport viewport = Engine::HasCurrent() ? Engine::Current().viewport() : Viewport{};
    for (Gesture& g : open) EndGesture(g, false, viewport);
}

// Uses a throwaway event and no gesture, so scrolling works with no pointer down and leaves open
// gestures alone.
void EventSystem::Scroll(const InputEvent& event, const Viewport& viewport) {
    PointerEventData d;
    d.pointerId = event.pointerId;
    d.position = d.pressPosition = event.screen;
    d.canvasPosition = d.pressCanvasPosition = viewport.ScreenToCanvas(event.screen);
    d.scrollDelta = event.wheel;
    Node* hit = Raycast(event.screen, viewport);
    d.pointerCurrentRaycast = hit;
    Ref<Node> handler = FindHandler<IScrollHandler>(hit);
    Execute<IScrollHandler>(handler, [&](IScrollHandler& h) { h.OnScroll(d); });
}

}  // namespace engine
