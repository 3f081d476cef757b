/*
 * Turns the image's settings into one textured, tinted mesh in world space. Draw leaves early when
 * nothing would show, takes its rectangle from DrawRect and builds points in a unit square, which
 * one lambda maps to world positions and texture coordinates. Straight cuts and full images become
 * a quad; a partial radial fill becomes a triangle fan whose rim points come from SquareEdge.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"
#include "engine/render/RenderContext.h"

namespace engine {

namespace {

constexpr float PI = 3.14159265358979f;

// Where a ray from the centre of the square [-1, 1]^2 at `radians` leaves the square.
Vec2 SquareEdge(float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    // Scales the larger component to length 1, which puts the point on a side. Sine and cosine are
    // never both near zero, so the division holds. At 45 degrees t is 1.414 and the result is the
    // corner (1, 1).
    float t = 1.f / std::max(std::abs(c), std::abs(s));
    return {c * t, s * t};
}

}  // namespace

void Image::SetNativeSize() {
    if (sprite != nullptr && node() != nullptr) {
        node()->SetSizeDelta({static_cast<float>(sprite->width()), static_cast<float>(sprite->height())});
    }
}

Rect Image::DrawRect() const {
    // Needs a node; Draw checks for one before calling.
    Rect r = node()->LocalRect();
    // A zero size in the sprite or the rectangle would break the divisions below, so the full
    // rectangle is used.
    if (!preserveAspect || sprite == nullptr || sprite->width() <= 0 || sprite->height() <= 0 || r.w <= 0 || r.h <= 0) {
        return r;
    }
    float spriteAspect = static_cast<float>(sprite->width()) / static_cast<float>(sprite->height());
    // A 200 x 100 rectangle with a square sprite compares 2 with 1: the width shrinks to 100 and x
    // moves in by 50.
    if (r.w / r.h > spriteAspect) {
        float w = r.h * spriteAspect;
        return {r.x + (r.w - w) * 0.5f, r.y, w, r.h};
    }
    float h = r.w / spriteAspect;
    return {r.x, r.y + (r.h - h) * 0.5f, r.w, h};
}

void Image::Draw(RenderContext& context, float inheritedOpacity) {
    const float fill = std::clamp(fillAmount, 0.f, 1.f);
    const Color tintColor = DrawColor(inheritedOpacity);
    if (node() == nullptr || fill <= 0 || tintColor.a <= 0) return;

    const Rect r = DrawRect();
    const Affine2 toWorld = node()->LocalToWorld();
    const Sprite* texture = sprite.get();
    // Points are built in the unit square (0..1, y up) of the draw rectangle.
    auto vertex = [&](Vec2 unit) {
        Vec2 local{r.x + unit.x * r.w, r.y + unit.y * r.h};
        return Vertex{toWorld.Apply(local), {unit.x, 1.f - unit.y}, tintColor};
    };

    if (fill >= 1 || fillMethod != FillMethod::Radial360) {
        Vec2 lo{0, 0}, hi{1, 1};
        if (fill < 1 && fillMethod == FillMethod::Horizontal) {
            if (fillOrigin == 1)
                lo.x = 1 - fill;
            else
                hi.x = fill;
        } else if (fill < 1 && fillMethod == FillMethod::Vertical) {
            if (fillOrigin == 1)
                lo.y = 1 - fill;
            else
                hi.y = fill;
        }
        const Vertex quad[4] = {vertex({lo.x, lo.y}), vertex({lo.x, hi.y}), vertex({hi.x, hi.y}), vertex({hi.x, lo.y})};
        static constexpr int QUAD[6] = {0, 1, 2, 0, 2, 3};
        context.DrawMesh(quad, 4, QUAD, 6, texture);
        return;
    }

    // Radial: a fan from the centre through the start edge point, every corner passed, and the
    // end edge point. At most 1 + 1 + 4 + 1 vertices.
    static constexpr float ORIGIN_DEGREES[4] = {-90, 0, 90, 180};
    const float start = ORIGIN_DEGREES[std::clamp(fillOrigin, 0, 3)] * PI / 180.f;
    const float dir = fillClockwise ? -1.f : 1.f;
    const float sweep = fill * 2 * PI;

    float cornerAt[4];  // sweep distance from the start to each corner, in 0..2pi
    for (int i = 0; i < 4; ++i) {
        float corner = (45.f + 90.f * static_cast<float>(i)) * PI / 180.f;
        // fmod keeps the sign of its first operand, so negative distances are lifted by a full
        // turn. Clockwise from the bottom, the corner at 225 degrees gives -315, which becomes 45.
        float d = std::fmod((corner - start) * dir, 2 * PI);
        cornerAt[i] = d < 0 ? d + 2 * PI : d;
    }
    // A clockwise sweep meets the corners in falling index order, while the fan needs its rim
    // points in sweep order.
    std::sort(cornerAt, cornerAt + 4);

    auto edge = [&](float along) {
        Vec2 p = SquareEdge(start + dir * along);
        return vertex({(p.x + 1) * 0.5f, (p.y + 1) * 0.5f});
    };
    Vertex fan[7];
    int n = 0;
    fan[n++] = vertex({0.5f, 0.5f});
    fan[n++] = edge(0);
    for (float along : cornerAt) {
        if (along > 0 && along < sweep) fan[n++] = edge(along);
    }
    fan[n++] = edge(sweep);
    // Seven points make at most five triangles, hence 15 indices.
    int indices[15];
    int count = 0;
    for (int i = 1; i + 1 < n; ++i) {
        indices[count++] = 0;
        indices[count++] = i;
        indices[count++] = i + 1;
    }
    context.DrawMesh(fan, n, indices, count, texture);
}

}  // namespace engine
