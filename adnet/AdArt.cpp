/*
 * Turns geometry into sprites. Each picture function works out its sizes in pixels and hands Paint
 * a lambda that colours one pixel centre; the lambda measures a signed distance to a shape, and
 * Cover turns that into an edge softened over one pixel. The white shapes vary only in alpha,
 * while the orchard stacks its layers back to front with Over.
 */
#include "adnet/AdArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace adnet::art {
namespace {

// Clamping first keeps a channel from spilling into its neighbour's byte, and adding 0.5 rounds,
// so 0.5 becomes 128. Red takes the top byte, alpha the lowest.
std::uint32_t Pack(engine::Color c) {
    const auto channel = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return (channel(c.r) << 24) | (channel(c.g) << 16) | (channel(c.b) << 8) | channel(c.a);
}

// Coverage of a signed distance (pixels, negative inside) over one pixel.
float Cover(float distance) { return std::clamp(0.5f - distance, 0.f, 1.f); }

// Takes x and y from the centre; radius must not exceed either half size. With halves 50 and 30
// and radius 10, the point (50, 0) gives q = (10, -20) and distance 0, on the edge, while the
// centre gives -30.
float RoundedRectDistance(float x, float y, float halfW, float halfH, float radius) {
    const float qx = std::fabs(x) - (halfW - radius);
    const float qy = std::fabs(y) - (halfH - radius);
    const float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
    return outside + std::min(std::max(qx, qy), 0.f) - radius;
}

// Clamping t to 0..1 measures to the nearer end beyond the segment, which rounds a stroke's tips.
// The ends must differ, since their squared distance is the divisor.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.f, 1.f);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// shade(x, y) -> straight colour of the pixel centred at (x, y), origin top-left, y down.
template <class Shade>
engine::SpritePtr Paint(int width, int height, Shade shade) {
    // Settled before the cast below, where a negative size would become a huge pixel count.
    width = std::max(1, width);
    height = std::max(1, height);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    std::size_t i = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels[i++] = Pack(shade(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
        }
    }
    return engine::Sprite::FromPixels(width, height, std::move(pixels));
}

engine::Color White(float alpha) { return engine::Color::White().WithAlpha(alpha); }

// The colour mix leaves below.a out, which suits an opaque layer beneath.
engine::Color Over(engine::Color below, engine::Color above, float coverage) {
    const float a = above.a * coverage;
    return {engine::Lerp(below.r, above.r, a), engine::Lerp(below.g, above.g, a), engine::Lerp(below.b, above.b, a),
            below.a + (1 - below.a) * a};
}

}  // namespace

engine::SpritePtr RoundedRect(int width, int height, float radius) {
    const float halfW = static_cast<float>(width) / 2, halfH = static_cast<float>(height) / 2;
    // A larger radius would make the inner box negative. At 520 by 120 the cap is 60, which gives
    // a pill.
    radius = std::min({radius, halfW, halfH});
    return Paint(width, height, [&](float x, float y) {
        return White(Cover(RoundedRectDistance(x - halfW, y - halfH, halfW, halfH, radius)));
    });
}

engine::SpritePtr Disc(int size) {
    const float r = static_cast<float>(size) / 2;
    return Paint(size, size, [&](float x, float y) { return White(Cover(std::hypot(x - r, y - r) - r)); });
}

engine::SpritePtr CloseGlyph(int size) {
    const float r = static_cast<float>(size) / 2;
    const float stroke = std::max(2.f, r * 0.12f);
    const float arm = r * 0.42f;
    return Paint(size, size, [&](float x, float y) {
        const float px = x - r, py = y - r;
        // For size 110, r is 55 and stroke 6.6, so the ring runs from 45.1 to 51.7 and is not cut
        // off by the sprite's border.
        const float ring = std::fabs(std::hypot(px, py) - (r - stroke)) - stroke / 2;
        const float cross =
            std::min(SegmentDistance(px, py, -arm, -arm, arm, arm), SegmentDistance(px, py, -arm, arm, arm, -arm)) -
            stroke / 2;
        return White(Cover(std::min(ring, cross)));
    });
}

engine::SpritePtr OrchardPicture(int width, int height, bool withSun) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const engine::Color skyTop = engine::Color::Hex(0x7cc6f2), skyLow = engine::Color::Hex(0xdff3ff);
    const engine::Color sun = engine::Color::Hex(0xffd35c), hillFar = engine::Color::Hex(0x8fd18a);
    const engine::Color hillNear = engine::Color::Hex(0x4fae5a), trunk = engine::Color::Hex(0x8a5a35);
    const engine::Color crown = engine::Color::Hex(0x2f8f46);
    const engine::Color fruits[] = {engine::Color::Hex(0xf25c54), engine::Color::Hex(0xffb347),
                                    engine::Color::Hex(0xb46ef0)};
    const float unit = std::min(w, h) / 12;  // one block of the tree's fruit
    return Paint(width, height, [&](float x, float y) {
        engine::Color c = engine::Lerp(skyTop, skyLow, y / h);
        if (withSun) c = Over(c, sun, Cover(std::hypot(x - w * 0.8f, y - h * 0.2f) - unit * 1.4f));
        c = Over(c, hillFar, Cover((h * 0.68f - std::sin(x / w * 6.3f) * h * 0.05f) - y));  // below the ridge
        c = Over(c, hillNear, Cover((h * 0.8f + std::sin(x / w * 4.1f + 1.f) * h * 0.04f) - y));
        const float cx = w * 0.42f;
        c = Over(c, trunk, Cover(RoundedRectDistance(x - cx, y - h * 0.68f, unit * 0.6f, h * 0.16f, unit * 0.2f)));
        // Scaling y by 1.2 flattens the crown to 3 units up and down against 3.6 sideways. Drawn
        // after the trunk, it hides the trunk's top.
        c = Over(c, crown, Cover(std::hypot(x - cx, (y - h * 0.42f) * 1.2f) - unit * 3.6f));
        // Fruit: square blocks on a lattice inside the crown, one colour per lattice cell.
        const float gx = std::floor((x - cx) / unit + 0.5f), gy = std::floor((y - h * 0.42f) / unit + 0.5f);
        // Cells count from the crown's centre: (1, -1) sums to 0 and bears fruit, (1, 0) does not,
        // and (3, 0) fails the limit of 3.
        const bool onLattice = static_cast<int>(gx + gy) % 3 == 0 && std::hypot(gx, gy * 1.2f) < 3.f;
        if (onLattice) {
            const float bx = x - (cx + gx * unit), by = y - (h * 0.42f + gy * unit);
            // abs gives opposite cells the same colour: (1, -1) and (-1, 1) both reach 4, which
            // picks fruits[1].
            const auto& fruit = fruits[static_cast<std::size_t>(std::abs(static_cast<int>(gx * 7 + gy * 3))) % 3];
            c = Over(c, fruit, Cover(RoundedRectDistance(bx, by, unit * 0.4f, unit * 0.4f, unit * 0.12f)));
        }
        return c;
    });
}

}  // namespace adnet::art
