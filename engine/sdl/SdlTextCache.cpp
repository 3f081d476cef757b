/*
 * Keeps rasterised strings in a list ordered by last use, with a hash index into it. Get moves a
 * hit to the front; on a miss it adds an entry, lets Rasterise lay out the text and make the
 * texture, then evicts from the back. Index keys view the strings held by the list entries, which
 * dictates the order of steps when adding and removing.
 */
#include "engine/sdl/SdlTextCache.h"

#include <algorithm>
#include <functional>

#include <SDL.h>

#include "engine/sdl/SdlFontCache.h"
#include "engine/sdl/SdlTextureFormat.h"

namespace engine {
namespace {

// Sprite ids count up from 1; text rasters take ids from the top half of the range.
constexpr std::uint64_t FIRST_TEXT_BAKE_ID = std::uint64_t{1} << 63;
// The colour of a raster's pixels; only their alpha varies.
constexpr Uint32 WHITE = 0x00ffffffu;

}  // namespace

// Packs pixels from bit 0, wrap from bit 12, bold at bit 28 and align from bit 29, then mixes that
// into the text's hash. Larger values overlap their neighbours, which costs collisions but no
// wrong hits, since lookup compares whole keys.
std::size_t SdlTextCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string_view>{}(k.text);
    const std::size_t extra = static_cast<std::size_t>(k.pixels) | (static_cast<std::size_t>(k.wrap) << 12) |
                              (static_cast<std::size_t>(k.bold) << 28) | (static_cast<std::size_t>(k.align) << 29);
    return h ^ (extra + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
}

// At least 1, so that the eviction loop in Get cannot remove the entry it is about to return.
SdlTextCache::SdlTextCache(SDL_Renderer* renderer, SdlFontCache& fonts, int capacity)
    : _renderer(renderer),
      _fonts(fonts),
      _capacity(static_cast<std::size_t>(std::max(1, capacity))),
      _nextBakeId(FIRST_TEXT_BAKE_ID) {}

SdlTextCache::~SdlTextCache() { Clear(); }

void SdlTextCache::Clear() {
    for (Entry& e : _lru) {
        if (e.texture != nullptr) SDL_DestroyTexture(e.texture);
    }
    // The index goes before the list because its keys view strings in the list's entries.
    _index.clear();
    _lru.clear();
}

const SdlTextCache::Entry& SdlTextCache::Get(const Key& probe) {
    auto found = _index.find(probe);
    if (found != _index.end()) {
        _lru.splice(_lru.begin(), _lru, found->second);
        ++_hits;
        return *found->second;
    }
    _lru.emplace_front();
    Entry& e = _lru.front();
    e.text.assign(probe.text);
    e.key = probe;
    // The probe views the caller's string, which may be gone after the call, so the stored key is
    // pointed at the entry's own copy before it enters the index.
    e.key.text = e.text;
    Rasterise(e);
    _index.emplace(e.key, _lru.begin());
    while (_lru.size() > _capacity) {
        Entry& old = _lru.back();
        // Must come before pop_back: the erase hashes and compares text that the entry owns.
        _index.erase(old.key);
        if (old.texture != nullptr) SDL_DestroyTexture(old.texture);
        _lru.pop_back();
    }
    return e;
}

SDL_Surface* SdlTextCache::Compose(const TextBlock& block, const TextFont& font) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, block.width, block.height, 32, TEXTURE_FORMAT);
    if (out == nullptr) return nullptr;
    // Clear but white, so or-ing in a line changes alpha alone: 0x00ffffff | 0x80ffffff gives
    // 0x80ffffff.
    SDL_FillRect(out, nullptr, WHITE);
    for (const TextLine& line : block.lines) {
        if (line.text.empty()) continue;
        SDL_Surface* set = _fonts.RenderLine(line.text, font);
        if (set == nullptr) continue;
        if (set->format->format != TEXTURE_FORMAT) {
            SDL_Surface* converted = SDL_ConvertSurfaceFormat(set, TEXTURE_FORMAT, 0);
            SDL_FreeSurface(set);
            if ((set = converted) == nullptr) continue;
        }
        // Coverage adds up as the rasteriser adds up overlapping glyphs: alpha bits are or-ed, so
        // a descender that reaches into the next row keeps both strokes.
        const int x0 = std::max(0, line.x), y0 = std::max(0, line.y);
        // Clips the line to the block. With line.x = -2, x0 is 0 and reading starts at the line's
        // column 2.
        const int x1 = std::min(out->w, line.x + set->w), y1 = std::min(out->h, line.y + set->h);
        for (int y = y0; y < y1; ++y) {
            const auto* from =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(set->pixels) + (y - line.y) * set->pitch);
            auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
            for (int x = x0; x < x1; ++x) to[x] |= from[x - line.x];
        }
        SDL_FreeSurface(set);
    }
    return out;
}

void SdlTextCache::Rasterise(Entry& e) {
    const TextFont font{e.key.pixels, e.key.bold != 0};
    const TextBlock block =
        LayOutText(e.text, font, e.key.wrap, static_cast<HorizontalAlign>(std::min<int>(e.key.align, 2)), _fonts);
    // The entry stays cached with a null texture and zero size, so text without lines is not laid
    // out again while it remains.
    if (block.lines.empty()) return;
    SDL_Surface* surface = block.multiLine ? Compose(block, font) : _fonts.RenderLine(block.lines[0].text, font);
    if (surface == nullptr) return;
    if (surface->format->format == TEXTURE_FORMAT && SDL_LockSurface(surface) == 0) {
        e.layout = MeasureAlpha(static_cast<const std::uint32_t*>(surface->pixels), surface->w, surface->h,
                                surface->pitch / 4, 24);
        SDL_UnlockSurface(surface);
    } else {
        // Without readable pixels, count the whole surface as possibly visible and none of it as
        // solid.
        e.layout = {{0, 0, surface->w, surface->h}, {}};
    }
    e.texture = SDL_CreateTextureFromSurface(_renderer, surface);
    e.width = surface->w;
    e.height = surface->h;
    // A string rasterised again after eviction gets a new id, so it cannot match quads baked from
    // its old texture.
    e.bakeId = _nextBakeId++;
    SDL_FreeSurface(surface);
    if (e.texture != nullptr) {
        // The address holds because list nodes stay put, even when Get splices them.
        SDL_SetTextureUserData(e.texture, &e.layout);
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    }
    ++_created;
}

}  // namespace engine
