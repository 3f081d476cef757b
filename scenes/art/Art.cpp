#include "scenes/art/Art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/Application.h"
#include "engine/Log.h"
#include "scenes/art/Distance.h"
#include "scenes/art/PixelCanvas.h"

namespace scenes::art {
namespace {

using engine::Color;

constexpr std::array<std::string_view, 12> ICON_NAMES = {"key",  "chest",  "cup",  "rotate", "hand",  "star",
                                                         "gear", "trophy", "home", "replay", "sound", "music"};

// The largest sprite we make in code: a full canvas. Larger requests are clamped so that a bad
// size cannot allocate without bound.
constexpr int MAX_SIDE = 2048;

int ClampSide(int px) { return std::clamp(px, 1, MAX_SIDE); }

// Sprites made so far, by a key naming the function and its arguments. Lives for the whole run
// on purpose: the same blocks, panels and icons are asked for on every scene load.
std::unordered_map<std::string, engine::SpritePtr>& Cache() {
    static std::unordered_map<std::string, engine::SpritePtr> cache;
    return cache;
}

// Colours are keyed by their 8-bit channels, the precision the sprite stores anyway.
std::string Key(const Color& c) {
    auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    std::array<char, 12> text{};
    std::snprintf(text.data(), text.size(), "%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return text.data();
}

template <class Make>
engine::SpritePtr Cached(const std::string& key, Make make) {
    auto& cache = Cache();
    auto found = cache.find(key);
    if (found != cache.end()) return found->second;
    engine::SpritePtr sprite = make();
    cache.emplace(key, sprite);
    return sprite;
}

Color Mix(Color a, Color b, float t) {
    return {engine::Lerp(a.r, b.r, t), engine::Lerp(a.g, b.g, t), engine::Lerp(a.b, b.b, t), a.a};
}

Color WithCoverage(Color c, float coverage) { return c.WithAlpha(c.a * coverage); }

engine::SpritePtr MakeBlock(Color base, int px) {
    const float n = static_cast<float>(px);
    const float margin = std::max(1.f, std::round(n * 0.02f));
    const Point centre{n / 2, n / 2};
    const float half = n / 2 - margin;
    const float radius = n * 0.17f;
    const float bevel = n * 0.10f;
    const float outline = std::max(1.f, n * 0.015f);

    const Color light = Mix(base, Color::White(), 0.55f);
    const Color dark = Mix(base, Color::Black(), 0.38f);
    const Color edge = Mix(base, Color::Black(), 0.55f);
    const Color faceTop = Mix(base, Color::White(), 0.12f);
    const Color faceBottom = Mix(base, Color::Black(), 0.08f);
    // Light falls from the top left (y grows downwards here), a little more from the top.
    const Point lightDir{-0.6f, -0.8f};

    PixelCanvas canvas(px, px);
    // The bevelled rim: the outward normal decides how much light a point of the rim catches.
    canvas.Paint([&](float x, float y) {
        const Point p{x, y};
        const float d = RoundedBoxDistance(p, centre, half, half, radius);
        const Point nrm = RoundedBoxNormal(p, centre, half, half, radius);
        const float s = nrm.x * lightDir.x + nrm.y * lightDir.y;
        const float t = SmoothStep(-1.f, 1.f, s) * 2 - 1;
        Color c = t > 0 ? Mix(base, light, t) : Mix(base, dark, -t);
        // A thin darker line at the very edge keeps light blocks crisp on light squares.
        c = Mix(c, edge, SmoothStep(-outline * 1.5f, 0.f, d) * 0.55f);
        return WithCoverage(c, Coverage(d));
    });
    // The face, a gentle vertical gradient.
    const float faceHalf = half - bevel;
    const float faceRadius = radius - bevel * 0.6f;
    canvas.Paint([&](float x, float y) {
        const float d = RoundedBoxDistance({x, y}, centre, faceHalf, faceHalf, faceRadius);
        const float t = std::clamp((y - (centre.y - faceHalf)) / (2 * faceHalf), 0.f, 1.f);
        return WithCoverage(Mix(faceTop, faceBottom, t), Coverage(d));
    });
    // Soft inner highlight over the upper half of the face.
    const float glossHalfW = faceHalf - n * 0.05f;
    const float glossTop = centre.y - faceHalf + n * 0.04f;
    const float glossHalfH = faceHalf * 0.42f;
    canvas.Paint([&](float x, float y) {
        const Point gc{centre.x, glossTop + glossHalfH};
        const float d = RoundedBoxDistance({x, y}, gc, glossHalfW, glossHalfH, faceRadius * 0.9f);
        const float fade = 1 - SmoothStep(glossTop, glossTop + 2 * glossHalfH, y);
        const float soft = SmoothStep(n * 0.03f, -n * 0.03f, d);
        return Color::White().WithAlpha(0.22f * fade * soft);
    });
    // A small shine in the top-left corner of the face: the signature glint.
    const Point shine{centre.x - faceHalf + n * 0.11f, centre.y - faceHalf + n * 0.11f};
    canvas.Paint([&](float x, float y) {
        const float dot = CircleDistance({x, y}, shine, n * 0.045f);
        const float streak =
            RoundedBoxDistance({x, y}, {shine.x + n * 0.13f, shine.y}, n * 0.075f, n * 0.028f, n * 0.028f);
        const float d = std::min(dot, streak);
        return Color::White().WithAlpha(0.85f * Coverage(d));
    });
    return canvas.ToSprite();
}

Color RoundedRectPixel(float d, Color fill, Color border, float bp) {
    if (bp <= 0) return WithCoverage(fill, Coverage(d));
    if (d > 0.5f) return border.WithAlpha(0);
    // Fill inside the border, sharing the anti-aliased seam with it.
    const float inner = Coverage(d + bp);
    const float ringA = border.a * Coverage(d) * (1 - inner);
    const float fillA = fill.a * inner;
    const float a = fillA + ringA * (1 - fillA);
    if (a <= 0) return border.WithAlpha(0);
    const float wf = fillA / a, wb = 1 - wf;
    return Color{fill.r * wf + border.r * wb, fill.g * wf + border.g * wb, fill.b * wf + border.b * wb, a};
}

engine::SpritePtr MakeRoundedRect(int w, int h, int radius, Color fill, Color border, int borderPx) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const Point centre{fw / 2, fh / 2};
    const float r = static_cast<float>(radius);
    const float bp = static_cast<float>(borderPx);
    // Panels may be as large as the screen and are mostly plain fill: only pixels within a pixel
    // of the fill's edge are shaded, the rest take the fill as it is.
    const std::uint32_t solid = PackPixel(fill);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        std::uint32_t* row = pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        const float py = static_cast<float>(y) + 0.5f;
        for (int x = 0; x < w; ++x) {
            const float d = RoundedBoxDistance({static_cast<float>(x) + 0.5f, py}, centre, fw / 2, fh / 2, r);
            row[x] = d + bp <= -0.5f ? solid : PackPixel(RoundedRectPixel(d, fill, border, bp));
        }
    }
    return engine::Sprite::FromPixels(w, h, std::move(pixels));
}

engine::SpritePtr MakeGlow(int px, Color color) {
    const float n = static_cast<float>(px);
    const Point centre{n / 2, n / 2};
    // A gaussian lifted so that it reaches exactly zero at the edge: no visible rim when scaled.
    const float k = 3.5f;
    const float floor = std::exp(-k);
    return PaintSprite(px, px, [&](float x, float y) {
        const float r = std::hypot(x - centre.x, y - centre.y) / (n / 2);
        const float g = r >= 1 ? 0.f : (std::exp(-k * r * r) - floor) / (1 - floor);
        return color.WithAlpha(color.a * g);
    });
}

engine::SpritePtr MakeCircle(int px, Color color) {
    const float n = static_cast<float>(px);
    return PaintSprite(px, px, [&](float x, float y) {
        return WithCoverage(color, Coverage(CircleDistance({x, y}, {n / 2, n / 2}, n / 2 - 0.25f)));
    });
}

engine::SpritePtr FallbackIcon(int px) {
    return RoundedRect(px, px, px / 5, Palette::TEXT_MUTED.WithAlpha(0.6f), Palette::TEXT_MUTED, std::max(1, px / 16));
}

}  // namespace

engine::SpritePtr Block(Color base, int px) {
    px = ClampSide(px);
    return Cached("block:" + Key(base) + ":" + std::to_string(px), [&] { return MakeBlock(base, px); });
}

engine::SpritePtr Opaque(const engine::SpritePtr& sprite, Color backdrop) {
    if (!sprite || sprite->fromFile()) return sprite;
    return Cached("opaque:" + std::to_string(sprite->id()) + ":" + Key(backdrop), [&] {
        auto channel = [](std::uint32_t p, int shift) { return static_cast<float>((p >> shift) & 0xff); };
        const float br = backdrop.r * 255.f, bg = backdrop.g * 255.f, bb = backdrop.b * 255.f;
        std::vector<std::uint32_t> pixels(sprite->pixels().size());
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            const std::uint32_t p = sprite->pixels()[i];
            const float a = channel(p, 0) / 255.f;
            auto over = [a](float top, float below) {
                return static_cast<std::uint32_t>(std::lround(top * a + below * (1 - a)));
            };
            pixels[i] = (over(channel(p, 24), br) << 24) | (over(channel(p, 16), bg) << 16) |
                        (over(channel(p, 8), bb) << 8) | 0xffu;
        }
        return engine::Sprite::FromPixels(sprite->width(), sprite->height(), std::move(pixels));
    });
}

engine::SpritePtr RoundedRect(int w, int h, int radius, Color fill, Color border, int borderPx) {
    w = ClampSide(w);
    h = ClampSide(h);
    radius = std::clamp(radius, 0, std::min(w, h) / 2);
    if (border.a <= 0) borderPx = 0;
    borderPx = std::clamp(borderPx, 0, std::min(w, h) / 2);
    const std::string key = "rect:" + std::to_string(w) + "x" + std::to_string(h) + ":" + std::to_string(radius) + ":" +
                            Key(fill) + ":" + (borderPx > 0 ? Key(border) : std::string("-")) + ":" +
                            std::to_string(borderPx);
    return Cached(key, [&] { return MakeRoundedRect(w, h, radius, fill, border, borderPx); });
}

engine::SpritePtr Icon(std::string_view name, int px) {
    px = ClampSide(px);
    const bool known = std::find(ICON_NAMES.begin(), ICON_NAMES.end(), name) != ICON_NAMES.end();
    const std::string path = engine::Application::assetsPath() + "/icons/" + std::string(name) + ".svg";
    return Cached("icon:" + path + ":" + std::to_string(px), [&] {
        std::error_code error;
        if (known && std::filesystem::is_regular_file(path, error)) return engine::Sprite::FromFile(path, px, px);
        // One line per name, however many sizes are asked for.
        static std::unordered_set<std::string> reported;
        if (reported.emplace(name).second) {
            engine::Log::Warning(known ? "Art: icon file missing: " + path
                                       : "Art: unknown icon \"" + std::string(name) + "\", using a plain tile");
        }
        return FallbackIcon(px);
    });
}

engine::SpritePtr Glow(int px, Color color) {
    px = ClampSide(px);
    return Cached("glow:" + Key(color) + ":" + std::to_string(px), [&] { return MakeGlow(px, color); });
}

engine::SpritePtr Circle(int px, Color color) {
    px = ClampSide(px);
    return Cached("circle:" + Key(color) + ":" + std::to_string(px), [&] { return MakeCircle(px, color); });
}

}  // namespace scenes::art
