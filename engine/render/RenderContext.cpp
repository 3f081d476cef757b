#include "engine/render/RenderContext.h"

namespace engine {

void RenderContext::DrawQuad(const Vec2 corners[4], const Sprite* sprite, Vec2 uvMin, Vec2 uvMax, Color color) {
    // uv y grows downwards in the image, while world y grows upwards.
    const Vertex vertices[4] = {
        {corners[0], {uvMin.x, uvMax.y}, color},
        {corners[1], {uvMin.x, uvMin.y}, color},
        {corners[2], {uvMax.x, uvMin.y}, color},
        {corners[3], {uvMax.x, uvMax.y}, color},
    };
    static constexpr int INDICES[6] = {0, 1, 2, 0, 2, 3};
    DrawMesh(vertices, 4, INDICES, 6, sprite);
}

}  // namespace engine
