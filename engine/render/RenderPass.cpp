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

void DrawScene(const Scene* scene, RenderContext& context) {
    if (scene == nullptr || !scene->isLive()) return;
    for (const auto& root : scene->roots()) DrawNode(*root, context, 1.f);
}

}  // namespace

void RenderTree(Engine& engine, RenderContext& context) {
    DrawScene(&engine.scenes().persistentScene(), context);
    DrawScene(engine.scenes().activeScene(), context);
}

}  // namespace engine
