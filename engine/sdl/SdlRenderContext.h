#pragma once
// RenderContext over an SDL_Renderer: the window's renderer and the headless offscreen software
// renderer share this code, so a headless screenshot shows what the window shows.
//
// Frame: BeginFrame(screen, clear) paints the whole screen in the letterbox colour and the canvas
// in the clear colour, and clips every later draw to the canvas; draws follow; EndFrame checks the
// clip stack is balanced. Coordinates are world (canvas) units, origin at the canvas centre, y up;
// the context maps them to pixels (origin top-left, y down) through the letterboxed Viewport.
//
// Caches (all owned here, freed with the context):
//   sprite textures  SdlSpriteCache: one per Sprite id; a file that fails to load is drawn as a
//                    flat grey placeholder.
//   text textures    SdlTextCache: one per (text, pixel size, bold, wrap width, alignment of
//                    wrapped lines), laid out by TextLayout, set with the faces of SdlFontCache;
//                    least recently used evicted past textCacheCapacity.
//   baked quads      software renderer only: its triangle rasteriser and its scaling, turning
//                    and tinting blitters are slow, so a sprite quad drawn scaled, turned,
//                    mirrored or tinted is rendered once into a texture of its own (per sprite
//                    region, pixel size, angle in 0.25 degree steps, mirroring and tint) and
//                    copied 1:1 after that; upright untinted rectangles at their native size are
//                    plain copies, flat rectangles fills.
//                    Unused for 120 frames they are freed; 24 MB at most (then triangles).
//                    A quad animating in size or angle bakes anew each frame it changes.
//                    Upright bakes fill their texture exactly (turned ones keep a clear
//                    pixel of margin); tinted text at its raster size is baked the same way,
//                    since a plain blend is much faster than one that also modulates.
//   alpha layouts    per sprite, text and baked texture (software renderer): the box outside
//                    which it is clear and its largest solid rectangle. A 1:1 copy skips the
//                    clear margin and, at full opacity, copies the solid part without blending;
//                    only the rim in between is blended, with the same result.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/RenderContext.h"

struct SDL_Renderer;

namespace engine {

struct SdlRenderSettings {
    // Empty: DejaVu Sans found by FindDefaultFont().
    std::string fontPath;
    std::string boldFontPath;
    int textCacheCapacity = 256;
    Color letterbox = Color::Hex(0x05060f);
};

class SdlRenderContext final : public RenderContext {
public:
    struct Stats {
        long long textTexturesCreated = 0;
        long long textCacheHits = 0;
        long long spriteTexturesCreated = 0;
        long long quadsBaked = 0;
        int textCacheSize = 0;
        int spriteCacheSize = 0;
        int bakedCacheSize = 0;
    };

    // Opens the fonts. Null with a one-line reason in `error` when a font cannot be read.
    // The renderer must outlive the context.
    static std::unique_ptr<SdlRenderContext> Create(SDL_Renderer* renderer, const SdlRenderSettings& settings,
                                                    std::string& error);
    ~SdlRenderContext() override;
    SdlRenderContext(const SdlRenderContext&) = delete;
    SdlRenderContext& operator=(const SdlRenderContext&) = delete;

    // screenSize: the render target's size in pixels.
    void BeginFrame(Vec2 screenSize, Color clear);
    void EndFrame();

    void DrawMesh(const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                  const Sprite* sprite) override;
    void DrawText(std::string_view utf8, const TextStyle& style, const Affine2& localToWorld, const Rect& localRect,
                  Color color) override;
    Vec2 MeasureText(std::string_view utf8, const TextStyle& style) override;
    void PushClip(const Rect& worldRect) override;
    void PopClip() override;

    const Stats& stats() const;
    // Frees every cached texture (they are made again on demand).
    void ClearCaches();

    // Internal state; only Create can make one.
    struct Impl;
    explicit SdlRenderContext(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
