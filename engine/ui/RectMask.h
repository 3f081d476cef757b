#pragma once
// Clips the drawing and the raycasts of a node's subtree to the node's rectangle.
//
// Renderer contract: when a node carries a RectMask whose isActiveAndEnabled() is true, the render
// pass calls RenderContext::PushClip(WorldClipRect()) before drawing the node's own graphics and
// PopClip() after its whole subtree. Masks nest (the context intersects them). The event system
// applies the same rule to raycasts: a point outside any masking ancestor (or the node itself)
// hits nothing there.
//
// The clip is axis-aligned: for a rotated node it is the bounding box of its corners.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class RectMask : public Component {
public:
    Rect WorldClipRect() const;
};

}  // namespace engine
