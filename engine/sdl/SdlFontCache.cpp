/*
 * Measures and renders text with faces opened from font files held in memory. Each request goes
 * through Font, which turns a pixel height into points and lets FontAt find or open the face. Open
 * must run first, since it loads the bytes, starts SDL_ttf and measures the ratio PointsFor
 * divides by. A face pointer is good only until a later lookup evicts it, so use it at once.
 */
#include "engine/sdl/SdlFontCache.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/sdl/DefaultFont.h"

namespace engine {
namespace {

constexpr std::size_t MAX_OPEN_FONTS = 24;
// The size the regular face is first opened at, to learn its line height per point.
constexpr int PROBE_POINTS = 100;

}  // namespace

std::unique_ptr<SdlFontCache> SdlFontCache::Open(const FontFiles& files, std::string& error) {
    auto cache = std::make_unique<SdlFontCache>();
    if (std::string why = ReadFontFile(files.regular, cache->_regular); !why.empty()) {
        error = "Font: " + why;
        return nullptr;
    }
    // With the same path for both weights _bold stays empty, which makes FontAt embolden the
    // regular face.
    if (files.bold != files.regular) {
        if (std::string why = ReadFontFile(files.bold, cache->_bold); !why.empty()) {
            error = "Font: " + why;
            return nullptr;
        }
    }
    if (TTF_Init() != 0) {
        error = std::string("Cannot start the font rasteriser: ") + TTF_GetError();
        return nullptr;
    }
    // Tells the destructor that TTF_Quit is due; earlier failures leave it false.
    cache->_started = true;
    TTF_Font* probe = cache->FontAt(PROBE_POINTS, false);
    if (probe == nullptr) {
        error = "Cannot open font " + files.regular + ": " + TTF_GetError();
        return nullptr;
    }
    // A height of 116 pixels at 100 points gives 1.16 pixels per point.
    cache->_lineHeightPerPoint = static_cast<float>(TTF_FontHeight(probe)) / PROBE_POINTS;
    cache->_buffer.reserve(256);
    return cache;
}

SdlFontCache::~SdlFontCache() {
    // Faces must close before TTF_Quit, and while the font bytes they read still exist.
    for (OpenFont& f : _fonts) TTF_CloseFont(f.font);
    _fonts.clear();
    if (_started) TTF_Quit();
}

// At 1.16 pixels per point, 58 pixels give 50 points and 20 give 17. The floor of 1 covers tiny or
// zero heights.
int SdlFontCache::PointsFor(int linePixels) const {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(linePixels) / _lineHeightPerPoint)));
}

TTF_Font* SdlFontCache::Font(const TextFont& font) { return FontAt(PointsFor(font.pixels), font.bold); }

TTF_Font* SdlFontCache::FontAt(int points, bool bold) {
    // Counts lookups as a clock: the smallest lastUse marks the face to evict.
    ++_uses;
    for (OpenFont& f : _fonts) {
        if (f.points == points && f.bold == bold) {
            f.lastUse = _uses;
            return f.font;
        }
    }
    if (_fonts.size() >= MAX_OPEN_FONTS) {
        auto oldest = std::min_element(_fonts.begin(), _fonts.end(),
                                       [](const OpenFont& a, const OpenFont& b) { return a.lastUse < b.lastUse; });
        TTF_CloseFont(oldest->font);
        _fonts.erase(oldest);
    }
    const bool synthetic = bold && _bold.empty();
    const std::vector<unsigned char>& data = (bold && !synthetic) ? _bold : _regular;
    // The bytes are read in place, not copied, so the vectors must not change while a face is
    // open.
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    // The 1 hands rw to SDL_ttf, which closes it even when opening fails.
    TTF_Font* font = TTF_OpenFontRW(rw, 1, points);
    if (font == nullptr) return nullptr;
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (synthetic) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    // Stored under the requested weight, so an emboldened face is never returned for regular text.
    _fonts.push_back({points, bold, font, _uses});
    return font;
}

// The result is valid only until the next call, which overwrites the shared buffer.
const char* SdlFontCache::Terminated(std::string_view text) {
    _buffer.assign(text);
    return _buffer.c_str();
}

SDL_Surface* SdlFontCache::RenderLine(std::string_view text, const TextFont& font) {
    TTF_Font* face = Font(font);
    if (face == nullptr) return nullptr;
    return TTF_RenderUTF8_Blended(face, Terminated(text), SDL_Color{255, 255, 255, 255});
}

TextExtent SdlFontCache::Extent(std::string_view text, const TextFont& font) {
    TTF_Font* face = Font(font);
    TextExtent extent;
    // A failure returns a fresh zero extent, not a partly filled one.
    if (face == nullptr || TTF_SizeUTF8(face, Terminated(text), &extent.width, &extent.height) != 0) return {};
    return extent;
}

// Counts characters, not bytes, so a two-byte UTF-8 letter adds one.
int SdlFontCache::FittingChars(std::string_view text, const TextFont& font, int maxWidth) {
    TTF_Font* face = Font(font);
    int extent = 0, count = 0;
    if (face == nullptr || TTF_MeasureUTF8(face, Terminated(text), maxWidth, &extent, &count) != 0) return 0;
    return count;
}

int SdlFontCache::FontHeight(const TextFont& font) {
    TTF_Font* face = Font(font);
    return face != nullptr ? TTF_FontHeight(face) : 0;
}

int SdlFontCache::LineSkip(const TextFont& font) {
    TTF_Font* face = Font(font);
    return face != nullptr ? TTF_FontLineSkip(face) : 0;
}

}  // namespace engine
