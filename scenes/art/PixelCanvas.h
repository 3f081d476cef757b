#pragma once
// A small software paint buffer for sprites made in code. Layers are painted one after another
// with "over" compositing; the result becomes an immutable engine sprite.
//
// Every pixel also remembers the colour of the first layer that touched it, even at zero
// coverage. Fully transparent pixels keep that colour in the sprite, so linear filtering at an
// anti-aliased edge blends towards the shape's own colour instead of towards black.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Sprite.h"

namespace scenes::art {

class PixelCanvas {
public:
    // shade(x, y) gets the pixel's centre in pixels (origin top-left, y down) and returns the
    // layer's straight colour there; its alpha is the layer's coverage times its opacity.
    using Shader = std::function<engine::Color(float x, float y)>;

    PixelCanvas(int width, int height);

    void Paint(const Shader& shade);
    engine::SpritePtr ToSprite() const;

    int width() const { return _width; }
    int height() const { return _height; }

private:
    struct Pixel {
        float r = 0, g = 0, b = 0, a = 0;  // premultiplied
        bool hinted = false;
        float hr = 0, hg = 0, hb = 0;      // colour shown through fully transparent pixels
    };

    int _width;
    int _height;
    std::vector<Pixel> _pixels;
};

}  // namespace scenes::art
