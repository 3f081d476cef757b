#include "engine/Viewport.h"

#include <algorithm>

namespace engine {

float Viewport::Scale() const {
    return std::min(screenSize.x / kCanvasWidth, screenSize.y / kCanvasHeight);
}

Vec2 Viewport::Offset() const {
    float s = Scale();
    return {(screenSize.x - kCanvasWidth * s) / 2, (screenSize.y - kCanvasHeight * s) / 2};
}

Vec2 Viewport::ScreenToCanvas(Vec2 screen) const {
    float s = Scale();
    Vec2 o = Offset();
    if (s <= 0) return {};
    return {(screen.x - o.x) / s - kCanvasWidth / 2, kCanvasHeight / 2 - (screen.y - o.y) / s};
}

Vec2 Viewport::CanvasToScreen(Vec2 canvas) const {
    float s = Scale();
    Vec2 o = Offset();
    return {o.x + (canvas.x + kCanvasWidth / 2) * s, o.y + (kCanvasHeight / 2 - canvas.y) * s};
}

bool Viewport::InsideCanvas(Vec2 screen) const {
    Vec2 c = ScreenToCanvas(screen);
    return c.x >= -kCanvasWidth / 2 && c.x <= kCanvasWidth / 2 && c.y >= -kCanvasHeight / 2 && c.y <= kCanvasHeight / 2;
}

}  // namespace engine
