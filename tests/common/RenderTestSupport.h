#pragma once
// Small graphics and pixel helpers for the renderer's tests: a flat quad and a text label that
// draw their node's rectangle, and readers for rendered pixels (0xRRGGBB).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/Node.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace render_test {

class FlatQuad : public engine::Graphic {
public:
    using Graphic::Graphic;
    engine::SpritePtr sprite;

    void Draw(engine::RenderContext& context, float inheritedOpacity) override {
        engine::Vec2 corners[4];
        node()->WorldCorners(corners);
        context.DrawQuad(corners, sprite.get(), {0, 0}, {1, 1}, DrawColor(inheritedOpacity));
    }
};

class Label : public engine::Graphic {
public:
    using Graphic::Graphic;
    std::string text;
    engine::TextStyle style;

    void Draw(engine::RenderContext& context, float inheritedOpacity) override {
        context.DrawText(text, style, node()->LocalToWorld(), node()->LocalRect(), DrawColor(inheritedOpacity));
    }
};

// A node under `parent` at a canvas position with a rectangle size.
inline engine::Node* Place(engine::Node* node, engine::Vec2 position, engine::Vec2 size) {
    node->SetLocalPosition({position.x, position.y});
    node->SetSizeDelta(size);
    return node;
}

// On a 1080 x 1920 screen canvas units are pixels; this is the pixel of a canvas point.
inline int PixelX(float canvasX) { return static_cast<int>(canvasX + 540); }
inline int PixelY(float canvasY) { return static_cast<int>(960 - canvasY); }

inline bool NearWithin(std::uint32_t a, std::uint32_t b, int tolerance) {
    for (int shift = 0; shift <= 16; shift += 8) {
        const int ca = static_cast<int>((a >> shift) & 0xff), cb = static_cast<int>((b >> shift) & 0xff);
        if (std::abs(ca - cb) > tolerance) return false;
    }
    return true;
}

// Colours equal up to a little filtering or blending error per channel.
inline bool Near(std::uint32_t a, std::uint32_t b) { return NearWithin(a, b, 8); }

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xRRGGBB
    std::uint32_t At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

inline bool LoadPng(const std::string& path, Image& out) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) return false;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    if (rgb == nullptr) return false;
    out.width = rgb->w;
    out.height = rgb->h;
    out.pixels.resize(static_cast<std::size_t>(rgb->w) * static_cast<std::size_t>(rgb->h));
    for (int y = 0; y < rgb->h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(rgb->pixels) + y * rgb->pitch);
        for (int x = 0; x < rgb->w; ++x) {
            out.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(rgb->w) + static_cast<std::size_t>(x)] =
                row[x] & 0xffffffu;
        }
    }
    SDL_FreeSurface(rgb);
    return true;
}

// The bounding box of pixels brighter than `threshold` (mean of the channels) inside a region.
struct BrightBox {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1, count = 0;
    int Width() const { return count > 0 ? maxX - minX + 1 : 0; }
    int Height() const { return count > 0 ? maxY - minY + 1 : 0; }
};

template <class PixelFn>
BrightBox FindBright(PixelFn pixelAt, int x0, int y0, int x1, int y1, int threshold = 128) {
    BrightBox box;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t p = pixelAt(x, y);
            const int mean = static_cast<int>(((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff)) / 3;
            if (mean < threshold) continue;
            ++box.count;
            box.minX = std::min(box.minX, x);
            box.maxX = std::max(box.maxX, x);
            box.minY = std::min(box.minY, y);
            box.maxY = std::max(box.maxY, y);
        }
    }
    return box;
}

}  // namespace render_test
