/*
 * Supplies the value types and the affine arithmetic behind node placement. A position, rotation
 * and scale become a matrix through TRS, products of such matrices chain child to parent, and
 * Inverse takes world points back to local ones. The types hold plain floats, share no state and
 * check no ranges, so dividing by zero or passing an out-of-range colour goes through unnoticed.
 */
#pragma once
// Small value types shared by the whole engine. Canvas/world units: origin at the canvas centre,
// y up. Angles in degrees.
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Compares exactly, with no tolerance. Node's size and pivot setters use this to skip
    // unchanged values, so even a tiny difference counts as a change.
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Lets a Vec2 stand in for a Vec3 with z set to 0, so passing one to a position setter also
    // resets the depth.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT(google-explicit-constructor)
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static constexpr Vec3 One() { return {1, 1, 1}; }
};

// Straight (not premultiplied) RGBA, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // 0xRRGGBB or 0xRRGGBBAA written as hex text, e.g. Color::Hex(0x2a3b8f).
    static constexpr Color Hex(unsigned rgb, float alpha = 1) {
        // 0x2a3b8f gives 42/255, 59/255 and 143/255; alpha comes from the second argument alone.
        return {static_cast<float>((rgb >> 16) & 0xff) / 255.f, static_cast<float>((rgb >> 8) & 0xff) / 255.f,
                static_cast<float>(rgb & 0xff) / 255.f, alpha};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// t is not clamped: Lerp(0, 10, 1.5) gives 15.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)}; }
constexpr Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// A 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // Order matters: moving by (10, 0) after scaling by 2 takes (1, 1) to (12, 2), while the
    // reverse order gives (22, 2).
    constexpr Affine2 operator*(const Affine2& o) const {  // this after o
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // A map that flattens the plane has no inverse and yields the identity instead of dividing by
    // zero. Otherwise the translation is undone through the inverted axes: scale 2 with offset
    // (10, 4) becomes scale 0.5 with offset (-5, -2).
    Affine2 Inverse() const {
        float det = a * d - b * c;
        if (det == 0) return {};
        float inv = 1.f / det;
        Affine2 r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }
    // Scales first, then rotates counter-clockwise, then translates. With 90 degrees and scale (2,
    // 1), the vector (1, 0) ends up as about (0, 2).
    static Affine2 TRS(Vec2 t, float degrees, Vec2 s) {
        if (degrees == 0) return {s.x, 0, 0, s.y, t.x, t.y};
        float rad = degrees * 3.14159265358979f / 180.f;
        float cs = std::cos(rad), sn = std::sin(rad);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
};

// Axis-aligned rectangle: min corner and size.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    // Edges count as inside here but not in Overlaps: two 10-wide rectangles side by side both
    // contain a point on their shared edge, yet do not overlap.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    constexpr bool Overlaps(const Rect& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
};

}  // namespace engine
