/*
 * Keeps the scene tree consistent: who owns a node, where it stands in the world, and when its
 * components learn that they became active or inactive. Attaching or reparenting a node first
 * moves ownership, then updates scene pointers and cached matrices, and runs RefreshSubtree last,
 * so that lifecycle callbacks meet a finished tree. World matrices are computed on demand from the
 * ancestors down and dropped from the changed node down. Changes are reported through static
 * Engine calls.
 */
#include "engine/Node.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace engine {
namespace {

// Brings every component of the subtree in line with its node's state, parents first.
void RefreshSubtree(Node& node, bool parentActive) {
    // The result is handed down, so no node has to walk its ancestors again. A node outside a live
    // scene counts as inactive whatever its flags say.
    bool active = parentActive && node.activeSelf() && node.IsLive();
    // Index loops: a callback may add components or children while we walk.
    for (std::size_t i = 0; i < node.components().size(); ++i) {
        node.components()[i]->RefreshLifecycle(active);
    }
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        RefreshSubtree(*node.GetChild(i), active);
    }
}

// The walk starts at the node itself, so callers wanting only the ancestors pass the parent. Null
// gives true.
bool ParentChainActive(const Node* node) {
    for (const Node* p = node; p != nullptr; p = p->parent()) {
        if (!p->activeSelf()) return false;
    }
    return true;
}

}  // namespace

Node::Node(std::string name) : _name(std::move(name)) {}

Node::~Node() {
    // Children and components go first, while this node still exists for them to look at.
    _components.clear();
    _children.clear();
}

bool Node::IsLive() const { return _scene != nullptr && _scene->isLive(); }

Node* Node::GetChildWithName(std::string_view name) const {
    for (const auto& child : _children) {
        if (child->name() == name) return child.get();
    }
    return nullptr;
}

// Each child's subtree is searched before the next sibling, so a match deep under the first child
// wins over a direct child further along.
Node* Node::FindDescendant(std::string_view name) const {
    for (const auto& child : _children) {
        if (child->name() == name) return child.get();
        if (Node* found = child->FindDescendant(name)) return found;
    }
    return nullptr;
}

Node* Node::AddChild(std::unique_ptr<Node> child) {
    if (!child) return nullptr;
    if (child->_parent != nullptr || child->_scene != nullptr) {
        Log::Error("Node::AddChild: '" + child->name() + "' is already attached");
        return nullptr;
    }
    Node* raw = child.get();
    raw->_parent = this;
    _children.push_back(std::move(child));
    Engine::NoteTreeChanged();
    // While detached, the node may have cached a matrix computed without a parent. It must be
    // dropped before anyone reads it under the new one.
    raw->InvalidateWorld();
    raw->SetSceneRecursive(_scene);
    // Needs the scene pointers set above, because IsLive reads them. It runs last, since callbacks
    // may look at or change the tree.
    RefreshSubtree(*raw, ParentChainActive(this));
    return raw;
}

void Node::SetParent(Node* newParent, bool worldPositionStays) {
    if (newParent == _parent) return;
    for (Node* p = newParent; p != nullptr; p = p->_parent) {
        if (p == this) {
            Log::Error("Node::SetParent: '" + _name + "' cannot become its own descendant");
            return;
        }
    }
    // World values are read while the old parent is still linked; releasing the node clears that
    // link.
    Vec3 worldPos = position();
    float worldRot = worldRotation();
    Vec2 worldScale = lossyScale();

    std::unique_ptr<Node> self;
    if (_parent != nullptr) {
        self = _parent->ReleaseChild(this);
    } else if (_scene != nullptr) {
        self = _scene->ReleaseRoot(this);
    }
    if (!self) {
        Log::Error("Node::SetParent: '" + _name + "' is not owned by a parent or scene");
        return;
    }
    Engine::NoteTreeChanged();
    if (newParent != nullptr) {
        _parent = newParent;
        newParent->_children.push_back(std::move(self));
        SetSceneRecursive(newParent->_scene);
    } else {
        Scene* scene = _scene;
        _parent = nullptr;
        _scene = nullptr;
        scene->AddRoot(std::move(self));
    }
    InvalidateWorld();
    // Rotation and scale are restored along with position, by subtracting and dividing out the
    // parent's totals: 90 degrees under a parent at 30 becomes 60, and scale 2 under a parent
    // scaled 4 becomes 0.5. A zero parent scale gives 0 instead of a division by zero.
    if (worldPositionStays) {
        SetPosition(worldPos);
        float parentRot = _parent != nullptr ? _parent->worldRotation() : 0.f;
        SetLocalRotation(worldRot - parentRot);
        Vec2 parentScale = _parent != nullptr ? _parent->lossyScale() : Vec2{1, 1};
        SetLocalScale(Vec3{parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                           parentScale.y != 0 ? worldScale.y / parentScale.y : 0, _localScale.z});
    }
    RefreshSubtree(*this, _parent == nullptr || ParentChainActive(_parent));
}

int Node::GetSiblingIndex() const {
    if (_parent == nullptr) return 0;
    const auto& siblings = _parent->_children;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

// The index is the final position, clamped to the list: moving A to 2 in A, B, C, D first leaves
// B, C, D and then gives B, C, A, D. Root nodes are ignored.
void Node::SetSiblingIndex(int index) {
    if (_parent == nullptr) return;
    auto& siblings = _parent->_children;
    int from = GetSiblingIndex();
    int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == to) return;
    Engine::NoteTreeChanged();
    Engine::NoteSceneChanged();
    auto moving = std::move(siblings[static_cast<std::size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(moving));
}

// The oversized index relies on the clamp in SetSiblingIndex to land on the last place.
void Node::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Node::SetAsFirstSibling() { SetSiblingIndex(0); }

bool Node::activeInHierarchy() const { return IsLive() && ParentChainActive(this); }

void Node::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    Engine::NoteSceneChanged();
    RefreshSubtree(*this, _parent == nullptr || ParentChainActive(_parent));
}

// Moves the origin by the same distance as the pivot, turned into the parent's units by the local
// matrix. For size 100 by 100 at scale 2, going from pivot (0.5, 0.5) to (0, 0) gives a delta of
// (-50, -50) and shifts the position by (-100, -100). The old pivot must be read before SetPivot
// replaces it.
void Node::SetPivotKeepRect(Vec2 newPivot) {
    Vec2 delta{(newPivot.x - _pivot.x) * _sizeDelta.x, (newPivot.y - _pivot.y) * _sizeDelta.y};
    Vec2 moved = LocalMatrix().ApplyVector(delta);
    SetLocalPosition(_localPosition + Vec3{moved.x, moved.y, 0});
    SetPivot(newPivot);
}

Affine2 Node::LocalMatrix() const {
    return Affine2::TRS(_localPosition.xy(), _localRotation, {_localScale.x, _localScale.y});
}

// The recursion fills in stale ancestors first, so a valid cache here implies valid caches above,
// which InvalidateWorld depends on when it stops early.
const Affine2& Node::LocalToWorld() const {
    if (!_worldValid) {
        _world = _parent != nullptr ? _parent->LocalToWorld() * LocalMatrix() : LocalMatrix();
        _worldValid = true;
    }
    return _world;
}

void Node::InvalidateWorld() {
    // Comes before the early return, so the change is reported even when the matrix was already
    // stale.
    Engine::NoteSceneChanged();
    if (!_worldValid) return;  // the whole subtree is stale already and its watchers were told
    _worldValid = false;
    // Watchers run after the flag is cleared, so one that reads the matrix gets the new value.
    // They hear of a further move only if the matrix was recomputed in between.
    if (_transformWatchers > 0) NotifyTransformWatchers();
    for (auto& child : _children) child->InvalidateWorld();
}

// The count only tells that this node has watchers, not which they are, so every component is
// called.
void Node::NotifyTransformWatchers() {
    for (const auto& c : _components) c->OnWorldTransformChanged();
}

void Node::SetLocalPosition(Vec3 p) {
    if (p == _localPosition) return;
    _localPosition = p;
    InvalidateWorld();
}

void Node::SetLocalScale(Vec3 s) {
    if (s == _localScale) return;
    _localScale = s;
    InvalidateWorld();
}

void Node::SetLocalRotation(float degrees) {
    if (degrees == _localRotation) return;
    _localRotation = degrees;
    InvalidateWorld();
}

// Size and pivot affect the rectangle but not the matrix, so cached world matrices stay valid.
void Node::SetSizeDelta(Vec2 size) {
    if (size == _sizeDelta) return;
    _sizeDelta = size;
    Engine::NoteSceneChanged();
}

void Node::SetPivot(Vec2 pivot) {
    if (pivot == _pivot) return;
    _pivot = pivot;
    Engine::NoteSceneChanged();
}

void Node::SetOpacity(float opacity) {
    if (opacity == _opacity) return;
    _opacity = opacity;
    Engine::NoteSceneChanged();
}

void Node::SetSortingOrder(int order) {
    if (order == _sortingOrder) return;
    _sortingOrder = order;
    if (_parent == nullptr && _scene != nullptr) _scene->SortRoots();
    Engine::NoteSceneChanged();
}

Vec3 Node::position() const {
    Vec2 p = _parent != nullptr ? _parent->LocalToWorld().Apply(_localPosition.xy()) : _localPosition.xy();
    return {p.x, p.y, _localPosition.z};
}

// Under a parent at (10, 0) with scale 2, world (30, 0) is stored as local (10, 0). The z value is
// stored as given, since parents do not affect depth.
void Node::SetPosition(Vec3 world) {
    Vec2 local = _parent != nullptr ? _parent->LocalToWorld().Inverse().Apply(world.xy()) : world.xy();
    SetLocalPosition({local.x, local.y, world.z});
}

// A plain sum that is not wrapped: 350 plus 20 gives 370.
float Node::worldRotation() const {
    float r = _localRotation;
    for (const Node* p = _parent; p != nullptr; p = p->_parent) r += p->_localRotation;
    return r;
}

// Multiplies scales axis by axis and ignores rotation, so the result is only approximate below a
// rotated, unevenly scaled ancestor.
Vec2 Node::lossyScale() const {
    Vec2 s{_localScale.x, _localScale.y};
    for (const Node* p = _parent; p != nullptr; p = p->_parent) {
        s.x *= p->_localScale.x;
        s.y *= p->_localScale.y;
    }
    return s;
}

Rect Node::LocalRect() const {
    return {-_pivot.x * _sizeDelta.x, -_pivot.y * _sizeDelta.y, _sizeDelta.x, _sizeDelta.y};
}

void Node::WorldCorners(Vec2 out[4]) const {
    Rect r = LocalRect();
    Affine2 m = LocalToWorld();
    out[0] = m.Apply({r.x, r.y});
    out[1] = m.Apply({r.x, r.y + r.h});
    out[2] = m.Apply({r.x + r.w, r.y + r.h});
    out[3] = m.Apply({r.x + r.w, r.y});
}

Vec2 Node::WorldToLocal(Vec2 world) const { return LocalToWorld().Inverse().Apply(world); }

// The component is linked and stored before its lifecycle is refreshed, so its callbacks can
// already find it on the node.
void Node::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->SetNode(this);
    _components.push_back(std::move(component));
    raw->RefreshLifecycle(activeInHierarchy());
}

// Ownership passes to the caller. The scene pointer and the components' state are left as they
// were; SetParent updates them afterwards.
std::unique_ptr<Node> Node::ReleaseChild(Node* child) {
    auto it = std::find_if(_children.begin(), _children.end(), [child](const auto& c) { return c.get() == child; });
    if (it == _children.end()) return nullptr;
    std::unique_ptr<Node> owned = std::move(*it);
    _children.erase(it);
    owned->_parent = nullptr;
    Engine::NoteSceneChanged();
    owned->InvalidateWorld();
    return owned;
}

std::unique_ptr<Component> Node::ReleaseComponent(Component* component) {
    auto it = std::find_if(_components.begin(), _components.end(),
                           [component](const auto& c) { return c.get() == component; });
    if (it == _components.end()) return nullptr;
    std::unique_ptr<Component> owned = std::move(*it);
    _components.erase(it);
    Engine::NoteSceneChanged();
    return owned;
}

void Node::SetParentPointer(Node* parent) {
    _parent = parent;
    InvalidateWorld();
}

// Changes pointers only; callers follow it with RefreshSubtree so components notice a change of
// liveness.
void Node::SetSceneRecursive(Scene* scene) {
    _scene = scene;
    for (auto& child : _children) child->SetSceneRecursive(scene);
}

}  // namespace engine
