/*
 * Gives derived graphics their defaults: a colour mix, an empty Draw and a hit test made in the
 * node's local space.
 */
#include "engine/ui/Graphic.h"

#include "engine/Node.h"

namespace engine {

Color Graphic::DrawColor(float inheritedOpacity) const {
    // Alphas multiply: 0.5 in color, 0.5 in the tint and 0.5 inherited draw at 0.125.
    return {color.r * _tint.r, color.g * _tint.g, color.b * _tint.b, color.a * _tint.a * inheritedOpacity};
}

void Graphic::Draw(RenderContext& /*context*/, float /*inheritedOpacity*/) {}

bool Graphic::Raycast(Vec2 worldPoint) const {
    if (node() == nullptr) return false;
    Affine2 m = node()->LocalToWorld();
    if (m.a * m.d - m.b * m.c == 0) return false;  // scaled to nothing
    return node()->LocalRect().Contains(m.Inverse().Apply(worldPoint));
}

}  // namespace engine
