#pragma once
// Where an image is transparent, see-through or solid, so that a renderer can skip the clear
// margin of a sprite and copy its solid middle without blending (a blend reads and mixes every
// pixel; a copy of opaque pixels gives the same result far faster).
#include <cstdint>

namespace engine {

// A rectangle of image pixels, origin top-left; empty when w or h is 0.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    bool operator==(const PixelRect&) const = default;
};

PixelRect Intersect(const PixelRect& a, const PixelRect& b);

struct AlphaLayout {
    // The bounding box of every pixel with alpha above 0: outside it the image draws nothing.
    PixelRect visible;
    // The largest rectangle whose every pixel has alpha 255 (empty when there is none).
    PixelRect solid;
};

// pixels: width * height values read row by row, each row `pitch` values apart; a pixel's alpha
// is its bits alphaShift..alphaShift+7 (0 for 0xRRGGBBAA, 24 for 0xAARRGGBB). Linear in the
// pixel count.
AlphaLayout MeasureAlpha(const std::uint32_t* pixels, int width, int height, int pitch, int alphaShift);

}  // namespace engine
