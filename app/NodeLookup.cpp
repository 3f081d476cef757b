/*
 * Resolves a name to a node by walking scene trees depth first, testing a parent before its
 * children, and turns a node into the point to tap.
 */
#include "app/NodeLookup.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace app {
namespace {

engine::Node* ActiveIn(engine::Node& root, std::string_view name) {
    // An inactive node hides its whole subtree, so neither its name nor its children are looked
    // at.
    if (!root.activeSelf()) return nullptr;
    if (root.name() == name) return &root;
    for (const auto& child : root.children()) {
        if (engine::Node* found = ActiveIn(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

engine::Node* FindActiveNode(engine::Engine& engine, std::string_view name) {
    engine::Scene& persistent = engine.scenes().persistentScene();
    const auto& roots = persistent.roots();
    const std::size_t firstOverlay = persistent.FirstOverlayRoot();
    // i stays one above the index so the unsigned count cannot wrap: with 5 roots and firstOverlay
    // 3, roots 4 and 3 are searched.
    for (std::size_t i = roots.size(); i > firstOverlay; --i) {
        if (engine::Node* found = ActiveIn(*roots[i - 1], name)) return found;
    }
    if (engine::Scene* active = engine.scenes().activeScene()) {
        for (const auto& root : active->roots()) {
            if (engine::Node* found = ActiveIn(*root, name)) return found;
        }
    }
    for (std::size_t i = 0; i < firstOverlay; ++i) {
        if (engine::Node* found = ActiveIn(*roots[i], name)) return found;
    }
    return nullptr;
}

engine::Vec2 NodeCentre(const engine::Node& node) {
    engine::Vec2 corners[4];
    node.WorldCorners(corners);
    // The midpoint of a diagonal is the centre even if the rectangle is rotated.
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

}  // namespace app
