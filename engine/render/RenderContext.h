#pragma once
// What widgets draw through. All coordinates are world (canvas) units; the context maps them to
// screen pixels through the letterboxed viewport. Implemented over SDL_Renderer for the window and
// for offscreen software rendering.
#include <cstdint>
#include <string_view>

#include "engine/Math.h"

namespace engine {

class Sprite;

struct Vertex {
    Vec2 position;  // world units
    Vec2 uv;        // 0..1 across the sprite
    Color color;
};

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextStyle {
    float fontSize = 48;  // canvas units (line height of the font at scale 1)
    bool bold = false;
    TextAlign align = TextAlign::MiddleCenter;
    bool wrap = false;         // wrap at the box width
    bool shrinkToFit = false;  // scale down to fit the box
};

class RenderContext {
public:
    virtual ~RenderContext() = default;

    // Triangles; sprite null draws flat colour.
    virtual void DrawMesh(const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                          const Sprite* sprite) = 0;
    // A quad with corners bottom-left, top-left, top-right, bottom-right.
    void DrawQuad(const Vec2 corners[4], const Sprite* sprite, Vec2 uvMin, Vec2 uvMax, Color color);
    // Text laid out in a local rectangle and mapped to the world by localToWorld.
    virtual void DrawText(std::string_view utf8, const TextStyle& style, const Affine2& localToWorld,
                          const Rect& localRect, Color color) = 0;
    // Size of the laid-out text in canvas units (unwrapped).
    virtual Vec2 MeasureText(std::string_view utf8, const TextStyle& style) = 0;
    // Clips later draws to a world rectangle (intersected with the current clip) until PopClip.
    virtual void PushClip(const Rect& worldRect) = 0;
    virtual void PopClip() = 0;
};

}  // namespace engine
