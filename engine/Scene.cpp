/*
 * Owns a scene's root nodes in sorting order and drives the lifecycle of the trees below them.
 * Roots added before Activate just wait in the list, while those added to a live scene are
 * activated at once by AddRoot. Unload runs the teardown callbacks over whole trees before it
 * frees any node.
 */
#include "engine/Scene.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Node.h"

namespace engine {
namespace {

// Parents come before children, and one inactive node makes everything below it inactive. Sizes
// are read again on each turn because lifecycle callbacks may add components or children.
void ActivateSubtree(Node& node, bool parentActive) {
    bool active = parentActive && node.activeSelf() && node.IsLive();
    for (std::size_t i = 0; i < node.components().size(); ++i) node.components()[i]->RefreshLifecycle(active);
    for (std::size_t i = 0; i < node.childCount(); ++i) ActivateSubtree(*node.GetChild(i), active);
}

}  // namespace

namespace {

void DisableSubtree(Node& node) {
    for (std::size_t i = 0; i < node.components().size(); ++i) node.components()[i]->RunDisable();
    for (std::size_t i = 0; i < node.childCount(); ++i) DisableSubtree(*node.GetChild(i));
}

void DestroySubtree(Node& node) {
    for (std::size_t i = 0; i < node.components().size(); ++i) node.components()[i]->RunDestroy();
    for (std::size_t i = 0; i < node.childCount(); ++i) DestroySubtree(*node.GetChild(i));
}

}  // namespace

void TeardownSubtree(Node& node) {
    // Every OnDisable first, so exits and unsubscriptions still reach components that are alive.
    DisableSubtree(node);
    DestroySubtree(node);
}

Scene::Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}

Scene::~Scene() { Unload(); }

Node* Scene::CreateRoot(std::string name) { return AddRoot(Node::Create(std::move(name))); }

Node* Scene::AddRoot(std::unique_ptr<Node> node) {
    if (!node) return nullptr;
    Node* raw = node.get();
    raw->SetParentPointer(nullptr);
    // upper_bound places the node behind roots of equal order: adding order 0 to 0, 0, 5 puts it
    // at index 2.
    auto after = std::upper_bound(_roots.begin(), _roots.end(), raw->sortingOrder(),
                                  [](int order, const auto& root) { return order < root->sortingOrder(); });
    _roots.insert(after, std::move(node));
    Engine::NoteTreeChanged();
    raw->SetSceneRecursive(this);
    // Comes last, so callbacks find the node already in the list and tied to this scene.
    if (_live) ActivateSubtree(*raw, true);
    return raw;
}

std::size_t Scene::FirstOverlayRoot() const {
    // Relies on the roots being sorted: orders -1, 0, 2, 5 give 2.
    auto first = std::find_if(_roots.begin(), _roots.end(), [](const auto& r) { return r->sortingOrder() > 0; });
    return static_cast<std::size_t>(first - _roots.begin());
}

void Scene::SortRoots() {
    // A stable sort keeps roots of equal order in their existing sequence.
    std::stable_sort(_roots.begin(), _roots.end(),
                     [](const auto& a, const auto& b) { return a->sortingOrder() < b->sortingOrder(); });
    Engine::NoteTreeChanged();
}

// Hands ownership to the caller without running callbacks; null when the node is not a root here.
std::unique_ptr<Node> Scene::ReleaseRoot(Node* node) {
    auto it = std::find_if(_roots.begin(), _roots.end(), [node](const auto& r) { return r.get() == node; });
    if (it == _roots.end()) return nullptr;
    std::unique_ptr<Node> owned = std::move(*it);
    _roots.erase(it);
    Engine::NoteSceneChanged();
    return owned;
}

Node* Scene::FindRoot(std::string_view name) const {
    for (const auto& root : _roots) {
        if (root->name() == name) return root.get();
    }
    return nullptr;
}

void Scene::Activate() {
    if (_live) return;
    // Set before the walk, so that roots added by an Awake are activated by AddRoot; the copy
    // below does not contain them.
    _live = true;
    // Roots may move to another scene during their own Awake (persistent objects); walk a copy.
    std::vector<Node*> roots;
    roots.reserve(_roots.size());
    for (auto& root : _roots) roots.push_back(root.get());
    for (Node* root : roots) {
        if (root->scene() == this) ActivateSubtree(*root, true);
    }
}

void Scene::Unload() {
    // A scene that was never activated has run no Awake, so its nodes are freed without teardown
    // callbacks.
    if (_live) {
        for (std::size_t i = 0; i < _roots.size(); ++i) TeardownSubtree(*_roots[i]);
    }
    _live = false;
    _roots.clear();
    Engine::NoteSceneChanged();
}

}  // namespace engine
