#include "engine/sdl/SdlRenderContext.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/Log.h"
#include "engine/Viewport.h"
#include "engine/render/AlphaLayout.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLayout.h"
#include "engine/sdl/DefaultFont.h"
#include "engine/sdl/SdlFontCache.h"
#include "engine/sdl/SdlSpriteCache.h"
#include "engine/sdl/SdlTextCache.h"
#include "engine/sdl/SdlTextureFormat.h"

namespace engine {
namespace {

// Baked quads (software renderer): angle step, idle frames before freeing, memory cap.
constexpr double BAKE_ANGLE_STEP = 0.25;
constexpr long long BAKE_IDLE_FRAMES = 120;
constexpr long long BAKE_SWEEP_EVERY = 60;
constexpr std::size_t BAKE_BUDGET_BYTES = std::size_t{24} << 20;
// Baked quads of at least this many pixels, of a mostly solid source, are read back once to find
// their solid middle; smaller ones (a block in a tween bakes every frame) are blended whole, which
// costs less than the read.
constexpr int MEASURE_BAKED_PIXELS = 128 * 128;
// Files that fail to load draw in this flat colour (deliberately not a loud debug colour).
constexpr SDL_Color PLACEHOLDER = {128, 132, 140, 255};

Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// One sprite region scaled and turned to its on-screen pixel size and angle.
struct BakeKey {
    std::uint64_t sprite = 0;
    int srcX = 0, srcY = 0, srcW = 0, srcH = 0;
    int width = 0, height = 0;  // destination pixels before turning
    int angle = 0;              // in BAKE_ANGLE_STEP units, clockwise on screen
    int flip = 0;
    std::uint32_t tint = 0xffffffffu;  // RGBA multiplied in (the blitters modulate slowly)
    bool operator==(const BakeKey&) const = default;
};

struct BakeKeyHash {
    std::size_t operator()(const BakeKey& k) const {
        std::size_t h = std::hash<std::uint64_t>{}(k.sprite);
        for (int v : {k.srcX, k.srcY, k.srcW, k.srcH, k.width, k.height, k.angle, k.flip, static_cast<int>(k.tint)}) {
            h ^= static_cast<std::size_t>(v) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        }
        return h;
    }
};

struct Baked {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // the turned bounding box, pixels
    long long lastFrame = 0;
    AlphaLayout layout;  // the texture's user data points here
};

// True when the solid part holds at least a quarter of the region: only then is finding it worth
// extra copies (or, for a bake, reading the pixels back).
bool MostlySolid(const AlphaLayout& layout, const SDL_Rect& region) {
    return static_cast<long long>(layout.solid.w) * layout.solid.h * 4 >= static_cast<long long>(region.w) * region.h;
}

// The layout of a region of an image, in the region's own pixels.
AlphaLayout Within(const AlphaLayout& layout, const SDL_Rect& region) {
    const PixelRect r{region.x, region.y, region.w, region.h};
    auto local = [&r](PixelRect p) {
        p = Intersect(p, r);
        if (p.empty()) return PixelRect{};
        return PixelRect{p.x - r.x, p.y - r.y, p.w, p.h};
    };
    return {local(layout.visible), local(layout.solid)};
}

bool Same(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

}  // namespace

struct SdlRenderContext::Impl {
    SDL_Renderer* renderer = nullptr;
    SdlRenderSettings settings;
    // Declared before the caches that draw with it, so it is freed after them.
    std::unique_ptr<SdlFontCache> fonts;
    std::unique_ptr<SdlSpriteCache> sprites;
    std::unique_ptr<SdlTextCache> text;

    // The software renderer rasterises triangles slowly and scales, turns and tints through
    // generic blitters; rectangles there go through 1:1 copies and baked quads instead.
    bool software = false;
    std::unordered_map<BakeKey, Baked, BakeKeyHash> baked;
    std::size_t bakedBytes = 0;

    std::vector<SDL_Vertex> scratch;

    Vec2 screen{};
    float scale = 1;
    Vec2 offset{};
    std::vector<SDL_Rect> clips;  // clips[0] is the canvas
    bool clipEmpty = false;
    long long frame = 0;
    bool warnedUnbalanced = false;
    Stats stats;

    ~Impl() { ClearBaked(); }

    void ClearBaked() {
        for (auto& [key, b] : baked) SDL_DestroyTexture(b.texture);
        baked.clear();
        bakedBytes = 0;
        stats.bakedCacheSize = 0;
    }

    // The caches' own counters, copied where stats() and callers holding its reference see them.
    void RefreshStats() {
        stats.textTexturesCreated = text->created();
        stats.textCacheHits = text->hits();
        stats.textCacheSize = text->size();
        stats.spriteTexturesCreated = sprites->created();
        stats.spriteCacheSize = sprites->size();
    }

    Vec2 ToScreen(Vec2 world) const {
        return {offset.x + (world.x + Viewport::CANVAS_WIDTH * 0.5f) * scale,
                offset.y + (Viewport::CANVAS_HEIGHT * 0.5f - world.y) * scale};
    }

    void SweepBaked() {
        for (auto it = baked.begin(); it != baked.end();) {
            if (frame - it->second.lastFrame > BAKE_IDLE_FRAMES) {
                bakedBytes -=
                    static_cast<std::size_t>(it->second.width) * static_cast<std::size_t>(it->second.height) * 4;
                SDL_DestroyTexture(it->second.texture);
                it = baked.erase(it);
            } else {
                ++it;
            }
        }
        stats.bakedCacheSize = static_cast<int>(baked.size());
    }

    // Renders a sprite region scaled and turned into a texture of its own, once; later frames
    // copy it 1:1. Null when the memory cap is reached (the caller draws triangles). A turned
    // quad gets a clear pixel of margin for its anti-aliased edges; an upright one fills its
    // texture exactly, so that an opaque region stays opaque and is copied without blending.
    const Baked* Bake(const BakeKey& key, SDL_Texture* source, double degrees, SDL_RendererFlip flip) {
        auto found = baked.find(key);
        if (found != baked.end()) {
            found->second.lastFrame = frame;
            return &found->second;
        }
        const bool upright = key.angle == 0;
        const double rad = degrees * 3.14159265358979 / 180.0;
        const double c = std::fabs(std::cos(rad)), sn = std::fabs(std::sin(rad));
        const int margin = upright ? 0 : 2;
        const int w = upright ? key.width : static_cast<int>(std::ceil(key.width * c + key.height * sn)) + margin;
        const int h = upright ? key.height : static_cast<int>(std::ceil(key.width * sn + key.height * c)) + margin;
        const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
        if (bakedBytes + bytes > BAKE_BUDGET_BYTES) return nullptr;
        SDL_Texture* texture = SDL_CreateTexture(renderer, TEXTURE_FORMAT, SDL_TEXTUREACCESS_TARGET, w, h);
        if (texture == nullptr) return nullptr;
        SDL_SetRenderTarget(renderer, texture);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        // Copied, not blended, so the baked pixels keep the sprite's straight alpha.
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(source, static_cast<Uint8>(key.tint >> 24), static_cast<Uint8>(key.tint >> 16),
                               static_cast<Uint8>(key.tint >> 8));
        SDL_SetTextureAlphaMod(source, static_cast<Uint8>(key.tint));
        const SDL_Rect src = {key.srcX, key.srcY, key.srcW, key.srcH};
        const SDL_FRect dst = {static_cast<float>(w - key.width) * 0.5f, static_cast<float>(h - key.height) * 0.5f,
                               static_cast<float>(key.width), static_cast<float>(key.height)};
        SDL_RenderCopyExF(renderer, source, &src, &dst, degrees, nullptr, flip);
        // Where the baked pixels are clear or solid: read back when large enough to repay it,
        // taken from the source when the bake only tints it (alpha is kept), else unknown.
        AlphaLayout layout{{0, 0, w, h}, {}};
        const auto* sourceLayout = static_cast<const AlphaLayout*>(SDL_GetTextureUserData(source));
        if (upright && sourceLayout != nullptr && key.width == key.srcW && key.height == key.srcH &&
            flip == SDL_FLIP_NONE) {
            layout = Within(*sourceLayout, src);
            if ((key.tint & 0xffu) != 0xffu) layout.solid = {};
        } else if (w * h >= MEASURE_BAKED_PIXELS && sourceLayout != nullptr &&
                   MostlySolid(Within(*sourceLayout, src), src)) {
            std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
            if (SDL_RenderReadPixels(renderer, nullptr, TEXTURE_FORMAT, pixels.data(), w * 4) == 0) {
                layout = MeasureAlpha(pixels.data(), w, h, w, 24);
            }
        }
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        ApplyClip();
        bakedBytes += bytes;
        ++stats.quadsBaked;
        Baked& entry = baked[key];
        entry = {texture, w, h, frame, layout};
        SDL_SetTextureUserData(texture, &entry.layout);
        stats.bakedCacheSize = static_cast<int>(baked.size());
        return &entry;
    }

    // Copies a texture region 1:1 (dst is the size of src; null src = the whole texture). With
    // the texture's alpha layout known, its clear margin is skipped and, at full opacity, its
    // solid middle is copied without blending (blending an alpha-255 pixel gives that pixel), so
    // only the rim in between is blended.
    void CopyTinted(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& dst, SDL_Color c) {
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        const auto* layout = static_cast<const AlphaLayout*>(SDL_GetTextureUserData(texture));
        if (layout == nullptr) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_RenderCopy(renderer, texture, src, &dst);
            return;
        }
        SDL_Rect region = {0, 0, dst.w, dst.h};
        if (src != nullptr) region = *src;
        const AlphaLayout local = Within(*layout, region);
        const PixelRect& seen = local.visible;
        if (seen.empty()) return;
        const PixelRect solid = c.a == 255 ? local.solid : PixelRect{};
        auto copy = [&](const PixelRect& part, SDL_BlendMode mode) {
            if (part.empty()) return;
            const SDL_Rect from = {region.x + part.x, region.y + part.y, part.w, part.h};
            const SDL_Rect to = {dst.x + part.x, dst.y + part.y, part.w, part.h};
            SDL_SetTextureBlendMode(texture, mode);
            SDL_RenderCopy(renderer, texture, &from, &to);
        };
        // A small solid part (a glyph's stroke) saves less than the extra copies cost.
        if (solid.empty() || !MostlySolid(local, {seen.x, seen.y, seen.w, seen.h})) {
            copy(seen, SDL_BLENDMODE_BLEND);
            return;
        }
        // The seen box minus the solid one: full-width bands above and below, sides between.
        const int seenRight = seen.x + seen.w, seenBottom = seen.y + seen.h;
        const int solidRight = solid.x + solid.w, solidBottom = solid.y + solid.h;
        copy(solid, SDL_BLENDMODE_NONE);
        copy({seen.x, seen.y, seen.w, solid.y - seen.y}, SDL_BLENDMODE_BLEND);
        copy({seen.x, solidBottom, seen.w, seenBottom - solidBottom}, SDL_BLENDMODE_BLEND);
        copy({seen.x, solid.y, solid.x - seen.x, solid.h}, SDL_BLENDMODE_BLEND);
        copy({solidRight, solid.y, seenRight - solidRight, solid.h}, SDL_BLENDMODE_BLEND);
    }

    // Draws a quad (screen points p in cycle order, texture coordinates uv) when it is a
    // rectangle of one colour, through copies and fills (software renderer only). False: the
    // caller draws it as triangles. spriteId 0 = the texture cannot be baked (only 1:1 copies);
    // tintOnly = it is baked only to tint it at its native size (text, whose scaled or turned
    // frames keep the triangles' look).
    bool FastQuad(const Vec2 p[4], const Vec2 uv[4], SDL_Color c, SDL_Texture* texture, std::uint64_t spriteId,
                  bool tintOnly = false) {
        if (!software) return false;
        const Vec2 diagonal = p[0] + p[2] - p[1] - p[3];
        if (std::fabs(diagonal.x) > 0.05f || std::fabs(diagonal.y) > 0.05f) return false;  // not a parallelogram
        if (texture == nullptr) {
            const bool upright = (std::fabs(p[0].x - p[1].x) < 0.01f && std::fabs(p[1].y - p[2].y) < 0.01f) ||
                                 (std::fabs(p[0].y - p[1].y) < 0.01f && std::fabs(p[1].x - p[2].x) < 0.01f);
            if (!upright) return false;
            const float x0 = std::min({p[0].x, p[1].x, p[2].x}), x1 = std::max({p[0].x, p[1].x, p[2].x});
            const float y0 = std::min({p[0].y, p[1].y, p[2].y}), y1 = std::max({p[0].y, p[1].y, p[2].y});
            const SDL_FRect rect = {x0, y0, x1 - x0, y1 - y0};
            // An opaque fill is a plain store; only translucent fills need the blend loop.
            SDL_SetRenderDrawBlendMode(renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(renderer, &rect);
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            return true;
        }
        // The texture coordinates must span an upright rectangle, one axis per quad edge.
        const float uMin = std::min({uv[0].x, uv[1].x, uv[2].x, uv[3].x});
        const float uMax = std::max({uv[0].x, uv[1].x, uv[2].x, uv[3].x});
        const float vMin = std::min({uv[0].y, uv[1].y, uv[2].y, uv[3].y});
        const float vMax = std::max({uv[0].y, uv[1].y, uv[2].y, uv[3].y});
        if (!(uMax > uMin && vMax > vMin)) return true;  // nothing to show
        int a = -1, b = -1, d = -1;                      // corners at (uMin, vMin), (uMax, vMin), (uMin, vMax)
        for (int i = 0; i < 4; ++i) {
            const bool lowU = uv[i].x == uMin, lowV = uv[i].y == vMin;
            if (lowU && lowV) a = i;
            if (!lowU && uv[i].x == uMax && lowV) b = i;
            if (lowU && !lowV && uv[i].y == vMax) d = i;
        }
        if (a < 0 || b < 0 || d < 0) return false;
        Vec2 right = p[b] - p[a];
        const Vec2 down = p[d] - p[a];
        const float w = right.Length(), h = down.Length();
        if (w < 0.5f || h < 0.5f) return true;                                             // below a pixel
        if (std::fabs(right.x * down.x + right.y * down.y) > 0.01f * w * h) return false;  // sheared
        // Mirrored: flip the texture horizontally, so its right runs the other way on screen.
        const bool mirrored = right.x * down.y - right.y * down.x < 0;
        if (mirrored) right = right * -1.f;
        double degrees = std::atan2(right.y, right.x) * 180.0 / 3.14159265358979;
        const int angleSteps =
            static_cast<int>(std::lround(degrees / BAKE_ANGLE_STEP)) % static_cast<int>(360 / BAKE_ANGLE_STEP);
        degrees = angleSteps * BAKE_ANGLE_STEP;

        int texW = 0, texH = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
        const SDL_Rect src = {static_cast<int>(std::lround(uMin * static_cast<float>(texW))),
                              static_cast<int>(std::lround(vMin * static_cast<float>(texH))),
                              static_cast<int>(std::lround((uMax - uMin) * static_cast<float>(texW))),
                              static_cast<int>(std::lround((vMax - vMin) * static_cast<float>(texH)))};
        if (src.w <= 0 || src.h <= 0) return true;
        const Vec2 centre = (p[0] + p[1] + p[2] + p[3]) * 0.25f;
        const int width = static_cast<int>(std::lround(w)), height = static_cast<int>(std::lround(h));
        const std::uint32_t tint =
            (std::uint32_t{c.r} << 24) | (std::uint32_t{c.g} << 16) | (std::uint32_t{c.b} << 8) | c.a;
        const bool native = angleSteps == 0 && !mirrored && width == src.w && height == src.h;
        if (native && (tint == 0xffffffffu || spriteId == 0)) {
            const SDL_Rect dst = {static_cast<int>(std::lround(centre.x - static_cast<float>(width) * 0.5f)),
                                  static_cast<int>(std::lround(centre.y - static_cast<float>(height) * 0.5f)), width,
                                  height};
            CopyTinted(texture, &src, dst, c);
            return true;
        }
        if (spriteId == 0 || (tintOnly && !native)) return false;
        const BakeKey key{spriteId, src.x, src.y, src.w, src.h, width, height, angleSteps, mirrored ? 1 : 0, tint};
        const Baked* bakedQuad = Bake(key, texture, degrees, mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        if (bakedQuad == nullptr) {
            if (!native) return false;
            const SDL_Rect dst = {static_cast<int>(std::lround(centre.x - static_cast<float>(width) * 0.5f)),
                                  static_cast<int>(std::lround(centre.y - static_cast<float>(height) * 0.5f)), width,
                                  height};
            CopyTinted(texture, &src, dst, c);
            return true;
        }
        c = {255, 255, 255, 255};  // the tint is in the baked pixels
        const SDL_Rect dst = {static_cast<int>(std::lround(centre.x - static_cast<float>(bakedQuad->width) * 0.5f)),
                              static_cast<int>(std::lround(centre.y - static_cast<float>(bakedQuad->height) * 0.5f)),
                              bakedQuad->width, bakedQuad->height};
        CopyTinted(bakedQuad->texture, nullptr, dst, c);
        return true;
    }

    void ApplyClip() {
        const SDL_Rect& top = clips.back();
        clipEmpty = top.w <= 0 || top.h <= 0;
        if (!clipEmpty) SDL_RenderSetClipRect(renderer, &top);
    }
};

SdlRenderContext::SdlRenderContext(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
SdlRenderContext::~SdlRenderContext() = default;

std::unique_ptr<SdlRenderContext> SdlRenderContext::Create(SDL_Renderer* renderer, const SdlRenderSettings& settings,
                                                           std::string& error) {
    if (renderer == nullptr) {
        error = "No renderer to draw with";
        return nullptr;
    }
    const FontFiles files = ResolveFonts(settings.fontPath, settings.boldFontPath);
    if (files.regular.empty()) {
        error = "No font found: DejaVuSans.ttf is missing (install fonts-dejavu-core or set the font path)";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->renderer = renderer;
    impl->settings = settings;
    SDL_RendererInfo info;
    impl->software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    impl->fonts = SdlFontCache::Open(files, error);
    if (impl->fonts == nullptr) return nullptr;
    impl->sprites = std::make_unique<SdlSpriteCache>(renderer);
    impl->text = std::make_unique<SdlTextCache>(renderer, *impl->fonts, settings.textCacheCapacity);
    impl->scratch.reserve(64);
    impl->clips.reserve(16);
    return std::make_unique<SdlRenderContext>(std::move(impl));
}

void SdlRenderContext::BeginFrame(Vec2 screenSize, Color clear) {
    Impl& s = *_impl;
    ++s.frame;
    s.sprites->BeginFrame(s.frame);
    if (s.frame % BAKE_SWEEP_EVERY == 0) s.SweepBaked();
    Viewport viewport;
    viewport.screenSize = screenSize;
    s.screen = screenSize;
    s.scale = viewport.Scale();
    s.offset = viewport.Offset();

    SDL_RenderSetClipRect(s.renderer, nullptr);
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_NONE);
    const SDL_Rect canvas = {static_cast<int>(std::lround(s.offset.x)), static_cast<int>(std::lround(s.offset.y)),
                             static_cast<int>(std::lround(Viewport::CANVAS_WIDTH * s.scale)),
                             static_cast<int>(std::lround(Viewport::CANVAS_HEIGHT * s.scale))};
    const SDL_Color c = ToSdl(clear);
    const bool fills = canvas.x <= 0 && canvas.y <= 0 && canvas.x + canvas.w >= static_cast<int>(screenSize.x) &&
                       canvas.y + canvas.h >= static_cast<int>(screenSize.y);
    if (fills) {
        SDL_SetRenderDrawColor(s.renderer, c.r, c.g, c.b, 255);
        SDL_RenderClear(s.renderer);
    } else {
        const SDL_Color bar = ToSdl(s.settings.letterbox);
        SDL_SetRenderDrawColor(s.renderer, bar.r, bar.g, bar.b, 255);
        SDL_RenderClear(s.renderer);
        SDL_SetRenderDrawColor(s.renderer, c.r, c.g, c.b, 255);
        SDL_RenderFillRect(s.renderer, &canvas);
    }
    // Untextured geometry blends by the renderer's draw mode.
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
    // Nothing drawn may spill into the letterbox bars.
    s.clips.clear();
    s.clips.push_back(canvas);
    s.ApplyClip();
}

void SdlRenderContext::EndFrame() {
    Impl& s = *_impl;
    if (s.clips.size() != 1 && !s.warnedUnbalanced) {
        s.warnedUnbalanced = true;
        Log::Warning("Render: a clip was pushed and not popped within the frame");
    }
    SDL_RenderSetClipRect(s.renderer, nullptr);
    s.RefreshStats();
}

void SdlRenderContext::DrawMesh(const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                                const Sprite* sprite) {
    Impl& s = *_impl;
    if (vertexCount <= 0 || indexCount <= 0 || s.clipEmpty) return;
    SDL_Texture* texture = nullptr;
    const bool placeholder = sprite != nullptr && (texture = s.sprites->TextureOf(*sprite)) == nullptr;
    if (s.software && vertexCount == 4 && indexCount == 6 && indices[0] == 0 && indices[1] == 1 && indices[2] == 2 &&
        indices[3] == 0 && indices[4] == 2 && indices[5] == 3) {
        SDL_Color c = ToSdl(vertices[0].color);
        bool uniform = true;
        for (int i = 1; i < 4; ++i) uniform = uniform && Same(ToSdl(vertices[i].color), c);
        if (uniform) {
            if (placeholder) c = {PLACEHOLDER.r, PLACEHOLDER.g, PLACEHOLDER.b, c.a};
            const Vec2 p[4] = {s.ToScreen(vertices[0].position), s.ToScreen(vertices[1].position),
                               s.ToScreen(vertices[2].position), s.ToScreen(vertices[3].position)};
            const Vec2 uv[4] = {vertices[0].uv, vertices[1].uv, vertices[2].uv, vertices[3].uv};
            if (s.FastQuad(p, uv, c, texture, texture != nullptr ? sprite->id() : 0)) return;
        }
    }
    s.scratch.resize(static_cast<std::size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        const Vec2 p = s.ToScreen(v.position);
        SDL_Vertex& out = s.scratch[static_cast<std::size_t>(i)];
        out.position = {p.x, p.y};
        out.tex_coord = {v.uv.x, v.uv.y};
        out.color = ToSdl(v.color);
        if (placeholder) {
            const Uint8 alpha = out.color.a;
            out.color = PLACEHOLDER;
            out.color.a = alpha;
        }
    }
    SDL_RenderGeometry(s.renderer, texture, s.scratch.data(), vertexCount, indices, indexCount);
}

void SdlRenderContext::DrawText(std::string_view utf8, const TextStyle& style, const Affine2& m, const Rect& localRect,
                                Color color) {
    Impl& s = *_impl;
    if (utf8.empty() || color.a <= 0 || s.clipEmpty || style.fontSize <= 0) return;
    // Pixels per local unit along the text's vertical axis decides the raster size.
    const float k = s.scale * std::hypot(m.c, m.d);
    if (!(k > 0)) return;
    const TextSizing sizing = SizeText(style, k, localRect.w);
    const bool multiLine = utf8.find('\n') != std::string_view::npos;
    SdlTextCache::Key key;
    key.text = utf8;
    key.bold = style.bold ? 1 : 0;
    key.wrap = sizing.wrap;
    key.align = (style.wrap || multiLine) ? static_cast<std::uint8_t>(HorizontalOf(style.align)) : 0;
    key.pixels = sizing.pixels;
    const SdlTextCache::Entry* e = nullptr;  // the last raster fetched
    if (style.shrinkToFit) {
        const int pixels = ShrinkToFit(sizing.pixels, sizing.unit, {localRect.w, localRect.h}, [&](int tried) {
            key.pixels = tried;
            e = &s.text->Get(key);
            return e->texture != nullptr ? TextExtent{e->width, e->height} : TextExtent{};
        });
        if (pixels != key.pixels) e = nullptr;
        key.pixels = pixels;
    }
    if (e == nullptr) e = &s.text->Get(key);
    if (e->texture == nullptr) return;

    const Rect placed =
        PlaceInBox({static_cast<float>(e->width) * sizing.unit, static_cast<float>(e->height) * sizing.unit}, localRect,
                   style.align);
    const float x0 = placed.x, y0 = placed.y, tw = placed.w, th = placed.h;

    Vec2 corners[4] = {s.ToScreen(m.Apply({x0, y0})), s.ToScreen(m.Apply({x0, y0 + th})),
                       s.ToScreen(m.Apply({x0 + tw, y0 + th})), s.ToScreen(m.Apply({x0 + tw, y0}))};
    // Upright text at its raster size lands on whole pixels, which keeps glyphs crisp.
    const bool upright = std::fabs(m.b) < 1e-5f && std::fabs(m.c) < 1e-5f && m.a > 0 && m.d > 0;
    if (upright && std::fabs((corners[2].x - corners[1].x) - static_cast<float>(e->width)) < 1.f &&
        std::fabs((corners[0].y - corners[1].y) - static_cast<float>(e->height)) < 1.f) {
        const float left = std::round(corners[1].x), top = std::round(corners[1].y);
        const float right = left + static_cast<float>(e->width), bottom = top + static_cast<float>(e->height);
        corners[0] = {left, bottom};
        corners[1] = {left, top};
        corners[2] = {right, top};
        corners[3] = {right, bottom};
    }
    const SDL_Color c = ToSdl(color);
    static constexpr Vec2 UV[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    // Tinted text is baked in its colour once: the blend of a plain texture is far faster than
    // one that also modulates each pixel.
    if (s.FastQuad(corners, UV, c, e->texture, e->bakeId, true)) return;
    const SDL_Vertex quad[4] = {
        {{corners[0].x, corners[0].y}, c, {0, 1}},
        {{corners[1].x, corners[1].y}, c, {0, 0}},
        {{corners[2].x, corners[2].y}, c, {1, 0}},
        {{corners[3].x, corners[3].y}, c, {1, 1}},
    };
    static constexpr int INDICES[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(s.renderer, e->texture, quad, 4, INDICES, 6);
}

Vec2 SdlRenderContext::MeasureText(std::string_view utf8, const TextStyle& style) {
    Impl& s = *_impl;
    if (utf8.empty() || style.fontSize <= 0) return {0, 0};
    const int pixels = std::clamp(static_cast<int>(std::lround(style.fontSize)), 1, MAX_TEXT_PIXELS);
    const float unit = style.fontSize / static_cast<float>(pixels);
    const TextExtent size = MeasureLines(utf8, {pixels, style.bold}, *s.fonts);
    return {static_cast<float>(size.width) * unit, static_cast<float>(size.height) * unit};
}

void SdlRenderContext::PushClip(const Rect& worldRect) {
    Impl& s = *_impl;
    const Vec2 topLeft = s.ToScreen({worldRect.x, worldRect.y + worldRect.h});
    const Vec2 bottomRight = s.ToScreen({worldRect.x + worldRect.w, worldRect.y});
    const int x0 = static_cast<int>(std::lround(topLeft.x)), y0 = static_cast<int>(std::lround(topLeft.y));
    const int x1 = static_cast<int>(std::lround(bottomRight.x)), y1 = static_cast<int>(std::lround(bottomRight.y));
    const SDL_Rect wanted = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_Rect clipped = {0, 0, 0, 0};
    if (!SDL_IntersectRect(&wanted, &s.clips.back(), &clipped)) clipped = {0, 0, 0, 0};
    s.clips.push_back(clipped);
    s.ApplyClip();
}

void SdlRenderContext::PopClip() {
    Impl& s = *_impl;
    if (s.clips.size() <= 1) {
        if (!s.warnedUnbalanced) {
            s.warnedUnbalanced = true;
            Log::Warning("Render: PopClip without a matching PushClip");
        }
        return;
    }
    s.clips.pop_back();
    s.ApplyClip();
}

const SdlRenderContext::Stats& SdlRenderContext::stats() const {
    _impl->RefreshStats();
    return _impl->stats;
}

void SdlRenderContext::ClearCaches() {
    _impl->text->Clear();
    _impl->sprites->Clear();
    _impl->ClearBaked();
    _impl->RefreshStats();
}

}  // namespace engine
