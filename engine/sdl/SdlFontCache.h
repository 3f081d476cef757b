#pragma once
// The game's font faces held in memory, opened on demand at each size the renderer asks for
// (at most 24 sizes open, the least recently used closed first), and the measures text layout
// takes from them. Owns the font rasteriser's start and stop: one cache per render context.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/TextMeasurer.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;  // NOLINT(modernize-use-using): the rasteriser's own declaration

namespace engine {

struct FontFiles;

class SdlFontCache final : public TextMeasurer {
public:
    // Reads the files and starts the rasteriser. Null with a one-line reason in `error` when a
    // file cannot be read or the regular face cannot be opened.
    static std::unique_ptr<SdlFontCache> Open(const FontFiles& files, std::string& error);
    ~SdlFontCache() override;
    SdlFontCache(const SdlFontCache&) = delete;
    SdlFontCache& operator=(const SdlFontCache&) = delete;

    // The face whose line height is font.pixels; null when it cannot be opened at that size.
    TTF_Font* Font(const TextFont& font);
    // One line in white with its coverage as alpha (ARGB8888); null when nothing can be set.
    // The caller frees the surface.
    SDL_Surface* RenderLine(std::string_view text, const TextFont& font);

    TextExtent Extent(std::string_view text, const TextFont& font) override;
    int FittingChars(std::string_view text, const TextFont& font, int maxWidth) override;
    int FontHeight(const TextFont& font) override;
    int LineSkip(const TextFont& font) override;

    SdlFontCache() = default;  // use Open

private:
    struct OpenFont {
        int points = 0;
        bool bold = false;
        TTF_Font* font = nullptr;
        long long lastUse = 0;
    };

    int PointsFor(int linePixels) const;
    TTF_Font* FontAt(int points, bool bold);
    // A null-terminated copy of text for the rasteriser (reused, so no allocation once warm).
    const char* Terminated(std::string_view text);

    bool _started = false;
    std::vector<unsigned char> _regular;
    std::vector<unsigned char> _bold;  // empty: bold is synthesised from the regular face
    float _lineHeightPerPoint = 1.16f;
    std::vector<OpenFont> _fonts;
    long long _uses = 0;
    std::string _buffer;
};

}  // namespace engine
