#pragma once
// A scene node: name, active flag, parent and ordered children (sibling order is draw order),
// a local transform and components. Scenes own their root nodes, nodes own their children and
// components; everything else refers to them through Ref<T>.
//
// Transform: localPosition is relative to the parent's origin (its pivot point), localScale and
// localRotation (z, degrees, counter-clockwise) apply around the node's own origin. For UI nodes,
// sizeDelta is the rectangle's size in local units and pivot (0..1 each axis) says where the
// origin sits inside it: (0.5, 0.5) is the centre, (0, 0) the bottom-left corner.
//
// A node is "live" while it hangs under the root of a scene that has been activated (or the
// persistent scene). Components of a detached node or of a scene still being built receive no
// callbacks; they get Awake/OnEnable when the subtree becomes live and active (see Component.h).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Component;
class Scene;

class Node final : public Object {
public:
    explicit Node(std::string name);
    ~Node() override;

    static std::unique_ptr<Node> Create(std::string name) { return std::make_unique<Node>(std::move(name)); }

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // --- hierarchy ---
    Node* parent() const { return _parent; }
    Scene* scene() const { return _scene; }
    bool IsLive() const;
    std::size_t childCount() const { return _children.size(); }
    Node* GetChild(std::size_t index) const { return index < _children.size() ? _children[index].get() : nullptr; }
    // The direct child with this name, or null.
    Node* GetChildWithName(std::string_view name) const;
    // Depth-first search of the whole subtree below this node (not the node itself), or null.
    Node* FindDescendant(std::string_view name) const;
    // Attaches a detached node as the last child; returns it.
    Node* AddChild(std::unique_ptr<Node> child);
    Node* CreateChild(std::string name) { return AddChild(Create(std::move(name))); }
    // Moves this node under another parent (null = become a root of its current scene). With
    // worldPositionStays the world position is kept, else the local transform is kept.
    void SetParent(Node* newParent, bool worldPositionStays = false);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    // --- activity ---
    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // --- transform ---
    // Every setter that changes a value marks the scene changed for the renderer; the ones that
    // change the matrix also drop the cached world matrix of the subtree (see LocalToWorld).
    Vec3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 p);
    Vec3 localScale() const { return _localScale; }
    void SetLocalScale(Vec3 s);
    float localRotation() const { return _localRotation; }
    void SetLocalRotation(float degrees);
    Vec2 sizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vec2 size);
    Vec2 pivot() const { return _pivot; }
    // Changes the pivot without moving the rectangle on screen.
    void SetPivotKeepRect(Vec2 pivot);
    void SetPivot(Vec2 pivot);
    // Multiplies the opacity of everything drawn by this node and its subtree (0..1).
    float opacity() const { return _opacity; }
    void SetOpacity(float opacity);
    // Layer of a root node of the persistent scene: roots with a positive order draw above the
    // active scene (and take touches before it), in ascending order; the others draw beneath it.
    // Popups, the resume overlay and ad cards use it to stay on top whatever scene is loaded.
    // Ignored below the root. Roots of one order keep their creation order.
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order);

    Affine2 LocalMatrix() const;
    // Cached: recomputed only after this node or an ancestor changed its transform or parent.
    // Invariant: a node whose cache is stale has only stale caches below it, so invalidation
    // stops at the first stale node and a still subtree costs nothing.
    const Affine2& LocalToWorld() const;
    Vec3 position() const;  // world position of the origin
    void SetPosition(Vec3 world);
    float worldRotation() const;
    Vec2 lossyScale() const;
    // The node's rectangle in local units (before transform).
    Rect LocalRect() const;
    // The four world corners of the rectangle: bottom-left, top-left, top-right, bottom-right.
    void WorldCorners(Vec2 out[4]) const;
    Vec2 WorldToLocal(Vec2 world) const;

    // --- components ---
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        AttachComponent(std::move(component));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* own = GetComponent<T>()) return own;
        for (const auto& child : _children) {
            if (!includeInactive && !child->activeSelf()) continue;
            if (auto* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        for (const auto& c : _components) {
            if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
        }
        for (const auto& child : _children) {
            if (includeInactive || child->activeSelf()) child->GetComponentsInChildren(out, includeInactive);
        }
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    const std::vector<std::unique_ptr<Node>>& children() const { return _children; }

    // --- internal, for the engine ---
    void AttachComponent(std::unique_ptr<Component> component);
    std::unique_ptr<Node> ReleaseChild(Node* child);
    std::unique_ptr<Component> ReleaseComponent(Component* component);
    void SetSceneRecursive(Scene* scene);
    void SetParentPointer(Node* parent);
    bool destroyPending() const { return _destroyPending; }
    void MarkDestroyPending() { _destroyPending = true; }
    // Components that hear Component::OnWorldTransformChanged (box triggers, while registered).
    void AddTransformWatcher() { ++_transformWatchers; }
    void RemoveTransformWatcher() {
        if (_transformWatchers > 0) --_transformWatchers;
    }

private:
    // Drops the cached world matrix of this subtree and tells the watchers on the way.
    void InvalidateWorld();
    void NotifyTransformWatchers();

    std::string _name;
    Node* _parent = nullptr;
    Scene* _scene = nullptr;
    bool _activeSelf = true;
    bool _destroyPending = false;
    Vec3 _localPosition{};
    Vec3 _localScale = Vec3::One();
    float _localRotation = 0;
    Vec2 _sizeDelta{100, 100};
    Vec2 _pivot{0.5f, 0.5f};
    float _opacity = 1;
    int _sortingOrder = 0;
    mutable Affine2 _world;
    mutable bool _worldValid = false;
    unsigned _transformWatchers = 0;
    std::vector<std::unique_ptr<Node>> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace engine
