#pragma once
// The base of everything the UI draws, and the only thing pointer raycasts can hit.
//
// Renderer contract: the render pass walks the live trees in draw order (pre-order, siblings in
// order, skipping inactive nodes) and calls Draw on every Graphic of a node whose
// isActiveAndEnabled() is true, in component order, with inheritedOpacity = the product of
// Node::opacity() of the node and all its ancestors. Graphics draw the node's own rectangle
// (Node::LocalRect through Node::LocalToWorld) in world units.
//
// A plain Graphic draws nothing: put one on a node to make an invisible touch area.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class RenderContext;

class Graphic : public Component {
public:
    Graphic() = default;
    explicit Graphic(Color color_) : color(color_) {}

    Color color = Color::White();
    // Raycasts see this graphic (when active and enabled). Turn off for decoration that must not
    // swallow touches meant for what lies below.
    bool raycastTarget = true;

    // A multiplier on top of `color` owned by whatever drives the look (a button's press tint),
    // so tweens of `color` and tints do not fight.
    Color tint() const { return _tint; }
    void SetTint(Color tint) { _tint = tint; }
    // color x tint, alpha also x inheritedOpacity.
    Color DrawColor(float inheritedOpacity) const;

    virtual void Draw(RenderContext& context, float inheritedOpacity);
    // True when a world point lies on this graphic: by default inside the node's rectangle,
    // whatever its rotation and scale. Masks are checked by the event system, not here.
    virtual bool Raycast(Vec2 worldPoint) const;

private:
    Color _tint = Color::White();
};

}  // namespace engine
