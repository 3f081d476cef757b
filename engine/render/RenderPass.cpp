#include "engine/render/RenderPass.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace engine {
namespace {

// Pre-order, siblings in order: a parent draws beneath its children. Opacity multiplies down the
// tree; a mask clips its node's own graphics and the whole subtree below it. Recursion keeps the
// walk free of allocation (trees are a few levels deep).
void DrawNode(const Node& node, RenderContext& context, float parentOpacity) {
    if (!node.activeSelf()) return;
    const float opacity = parentOpacity * node.opacity();
    bool masked = false;
    for (const auto& component : node.components()) {
        auto* mask = dynamic_cast<const RectMask*>(component.get());
        if (mask != nullptr && mask->isActiveAndEnabled()) {
            context.PushClip(mask->WorldClipRect());
            masked = true;
            break;
        }
    }
    for (const auto& component : node.components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (graphic != nullptr && graphic->isActiveAndEnabled()) graphic->Draw(context, opacity);
    }
    for (const auto& child : node.children()) DrawNode(*child, context, opacity);
    if (masked) context.PopClip();
}

void DrawRoots(const Scene* scene, std::size_t from, std::size_t to, RenderContext& context) {
    if (scene == nullptr || !scene->isLive()) return;
    for (std::size_t i = from; i < to; ++i) DrawNode(*scene->roots()[i], context, 1.f);
}

}  // namespace

void RenderTree(Engine& engine, RenderContext& context) {
    // The persistent scene's plain roots, the active scene, then the persistent overlay layers.
    const Scene& persistent = engine.scenes().persistentScene();
    const std::size_t overlays = persistent.FirstOverlayRoot();
    DrawRoots(&persistent, 0, overlays, context);
    if (const Scene* active = engine.scenes().activeScene()) DrawRoots(active, 0, active->roots().size(), context);
    DrawRoots(&persistent, overlays, persistent.roots().size(), context);
}

}  // namespace engine
