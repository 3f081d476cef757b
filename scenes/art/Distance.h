#pragma once
// Signed distances (negative inside, in pixels) to the shapes the sprites are made of, and the
// coverage of a pixel by a shape. Coverage from a distance gives a one-pixel anti-aliased edge at
// any sprite size, with no supersampling.
#include <algorithm>
#include <cmath>

namespace scenes::art {

struct Point {
    float x = 0, y = 0;
};

// A box centred at c with half sizes hw, hh and corner radius r (clamped to the shorter half).
inline float RoundedBoxDistance(Point p, Point c, float hw, float hh, float r) {
    r = std::clamp(r, 0.f, std::min(hw, hh));
    const float qx = std::abs(p.x - c.x) - (hw - r);
    const float qy = std::abs(p.y - c.y) - (hh - r);
    const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

// Outward unit normal of the same rounded box at p (the direction its distance grows fastest).
inline Point RoundedBoxNormal(Point p, Point c, float hw, float hh, float r) {
    r = std::clamp(r, 0.f, std::min(hw, hh));
    const float sx = p.x < c.x ? -1.f : 1.f, sy = p.y < c.y ? -1.f : 1.f;
    const float qx = std::abs(p.x - c.x) - (hw - r);
    const float qy = std::abs(p.y - c.y) - (hh - r);
    if (qx > 0 && qy > 0) {
        const float len = std::sqrt(qx * qx + qy * qy);
        return {sx * qx / len, sy * qy / len};
    }
    return qx > qy ? Point{sx, 0} : Point{0, sy};
}

inline float CircleDistance(Point p, Point c, float radius) { return std::hypot(p.x - c.x, p.y - c.y) - radius; }

// Share of a pixel inside a shape whose signed distance at the pixel's centre is d.
inline float Coverage(float d) { return std::clamp(0.5f - d, 0.f, 1.f); }

inline float SmoothStep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

}  // namespace scenes::art
