#pragma once
// Software painting for sprites made in code.
//
// PaintSprite draws a one-layer sprite in a single pass straight into the sprite's pixels (panels,
// circles and glows, which may be as large as the canvas). PixelCanvas stacks several layers with
// "over" compositing for the small sprites that need them (blocks).
//
// Both keep a colour in fully transparent pixels: the shader's colour there, or for a canvas the
// colour of the first layer. Linear filtering at an anti-aliased edge then blends towards the
// shape's own colour instead of towards black.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Sprite.h"

namespace scenes::art {

// One 0xRRGGBBAA pixel from a straight colour.
inline std::uint32_t PackPixel(const engine::Color& c) {
    const auto channel = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return (channel(c.r) << 24) | (channel(c.g) << 16) | (channel(c.b) << 8) | channel(c.a);
}

// shade(x, y) gets a pixel's centre in pixels (origin top-left, y down) and returns the straight
// colour there, its alpha being coverage times opacity.
template <class Shader>
engine::SpritePtr PaintSprite(int width, int height, Shader shade) {
    width = std::max(1, width);
    height = std::max(1, height);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    std::uint32_t* out = pixels.data();
    for (int y = 0; y < height; ++y) {
        const float cy = static_cast<float>(y) + 0.5f;
        for (int x = 0; x < width; ++x) *out++ = PackPixel(shade(static_cast<float>(x) + 0.5f, cy));
    }
    return engine::Sprite::FromPixels(width, height, std::move(pixels));
}

class PixelCanvas {
public:
    PixelCanvas(int width, int height);

    // Paints one layer over what is there; shade works as for PaintSprite.
    template <class Shader>
    void Paint(Shader shade) {
        Pixel* p = _pixels.data();
        for (int y = 0; y < _height; ++y) {
            const float cy = static_cast<float>(y) + 0.5f;
            for (int x = 0; x < _width; ++x, ++p) Blend(*p, shade(static_cast<float>(x) + 0.5f, cy));
        }
    }

    engine::SpritePtr ToSprite() const;

private:
    struct Pixel {
        float r = 0, g = 0, b = 0, a = 0;  // premultiplied
        bool hinted = false;
        float hr = 0, hg = 0, hb = 0;  // colour shown through fully transparent pixels
    };

    static void Blend(Pixel& p, const engine::Color& c);

    int _width;
    int _height;
    std::vector<Pixel> _pixels;
};

}  // namespace scenes::art
