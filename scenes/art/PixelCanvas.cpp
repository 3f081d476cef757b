#include "scenes/art/PixelCanvas.h"

#include <algorithm>
#include <cmath>

namespace scenes::art {
namespace {

std::uint32_t Channel(float v) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

}  // namespace

PixelCanvas::PixelCanvas(int width, int height)
    : _width(std::max(1, width)),
      _height(std::max(1, height)),
      _pixels(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height)) {}

void PixelCanvas::Paint(const Shader& shade) {
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            Pixel& p = _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)];
            const engine::Color c = shade(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            if (!p.hinted) {
                p.hinted = true;
                p.hr = c.r;
                p.hg = c.g;
                p.hb = c.b;
            }
            const float a = std::clamp(c.a, 0.f, 1.f);
            if (a <= 0) continue;
            const float keep = 1 - a;
            p.r = c.r * a + p.r * keep;
            p.g = c.g * a + p.g * keep;
            p.b = c.b * a + p.b * keep;
            p.a = a + p.a * keep;
        }
    }
}

engine::SpritePtr PixelCanvas::ToSprite() const {
    std::vector<std::uint32_t> rgba(_pixels.size());
    std::transform(_pixels.begin(), _pixels.end(), rgba.begin(), [](const Pixel& p) {
        float r = p.hr, g = p.hg, b = p.hb;
        if (p.a >= 0.5f / 255.f) {
            r = p.r / p.a;
            g = p.g / p.a;
            b = p.b / p.a;
        }
        return (Channel(r) << 24) | (Channel(g) << 16) | (Channel(b) << 8) | Channel(p.a);
    });
    return engine::Sprite::FromPixels(_width, _height, std::move(rgba));
}

}  // namespace scenes::art
