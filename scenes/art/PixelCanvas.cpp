/*
 * Layers accumulate as premultiplied floats through Blend; ToSprite divides the alpha back out and
 * packs to 8 bits.
 */
#include "scenes/art/PixelCanvas.h"

namespace scenes::art {

PixelCanvas::PixelCanvas(int width, int height)
    : _width(std::max(1, width)),
      _height(std::max(1, height)),
      _pixels(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height)) {}

void PixelCanvas::Blend(Pixel& p, const engine::Color& c) {
    // Taken before the alpha test below, so even a fully clear first layer leaves its colour.
    if (!p.hinted) {
        p.hinted = true;
        p.hr = c.r;
        p.hg = c.g;
        p.hb = c.b;
    }
    const float a = std::clamp(c.a, 0.f, 1.f);
    if (a <= 0) return;
    const float keep = 1 - a;
    // Half-opaque white over opaque black gives r = 0.5 and a = 0.5 + 0.5 = 1.
    p.r = c.r * a + p.r * keep;
    p.g = c.g * a + p.g * keep;
    p.b = c.b * a + p.b * keep;
    p.a = a + p.a * keep;
}

engine::SpritePtr PixelCanvas::ToSprite() const {
    std::vector<std::uint32_t> rgba(_pixels.size());
    std::transform(_pixels.begin(), _pixels.end(), rgba.begin(), [](const Pixel& p) {
        float r = p.hr, g = p.hg, b = p.hb;
        // Smaller alphas pack to 0, so the hint stands in and nothing divides by zero.
        if (p.a >= 0.5f / 255.f) {
            r = p.r / p.a;
            g = p.g / p.a;
            b = p.b / p.a;
        }
        return PackPixel({r, g, b, p.a});
    });
    return engine::Sprite::FromPixels(_width, _height, std::move(rgba));
}

}  // namespace scenes::art
