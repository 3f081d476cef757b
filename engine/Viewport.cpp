/*
 * Fits a fixed-size canvas into the screen with one scale for both axes, centres it, and converts
 * points between the two. Canvas coordinates start at the centre with y upwards, screen y runs
 * downwards.
 */
#include "engine/Viewport.h"

#include <algorithm>

namespace engine {

// A screen twice as wide and three times as high as the canvas gives 2, leaving bars above and
// below.
float Viewport::Scale() const { return std::min(screenSize.x / CANVAS_WIDTH, screenSize.y / CANVAS_HEIGHT); }

Vec2 Viewport::Offset() const {
    float s = Scale();
    return {(screenSize.x - CANVAS_WIDTH * s) / 2, (screenSize.y - CANVAS_HEIGHT * s) / 2};
}

Vec2 Viewport::ScreenToCanvas(Vec2 screen) const {
    float s = Scale();
    Vec2 o = Offset();
    if (s <= 0) return {};
    return {(screen.x - o.x) / s - CANVAS_WIDTH / 2, CANVAS_HEIGHT / 2 - (screen.y - o.y) / s};
}

Vec2 Viewport::CanvasToScreen(Vec2 canvas) const {
    float s = Scale();
    Vec2 o = Offset();
    return {o.x + (canvas.x + CANVAS_WIDTH / 2) * s, o.y + (CANVAS_HEIGHT / 2 - canvas.y) * s};
}

bool Viewport::InsideCanvas(Vec2 screen) const {
    Vec2 c = ScreenToCanvas(screen);
    return c.x >= -CANVAS_WIDTH / 2 && c.x <= CANVAS_WIDTH / 2 && c.y >= -CANVAS_HEIGHT / 2 && c.y <= CANVAS_HEIGHT / 2;
}

}  // namespace engine
