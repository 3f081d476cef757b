#pragma once
// Maps the 1080 x 1920 canvas (origin centre, y up) onto a screen of any size (pixels, origin
// top-left, y down), letterboxed: the canvas keeps its aspect ratio, is scaled to fit and centred,
// and the bars left over are outside the canvas.
#include "engine/Math.h"

namespace engine {

struct Viewport {
    static constexpr float CANVAS_WIDTH = 1080;
    static constexpr float CANVAS_HEIGHT = 1920;

    Vec2 screenSize{540, 960};

    float Scale() const;  // screen pixels per canvas unit
    Vec2 Offset() const;  // screen position of the canvas's top-left corner
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;
    bool InsideCanvas(Vec2 screen) const;
};

}  // namespace engine
