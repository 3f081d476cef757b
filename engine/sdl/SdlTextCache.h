#pragma once
// Rasterised strings: one texture per (text, line height in pixels, bold, wrap width, alignment
// of its lines), least recently used evicted past a capacity. An unchanged label costs a hash
// lookup per frame and no allocation. Lines come from TextLayout; the font cache sets each one.
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/AlphaLayout.h"
#include "engine/render/TextLayout.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class SdlFontCache;

class SdlTextCache {
public:
    struct Key {
        std::string_view text;  // views the owning entry's string (or the caller's, to look up)
        int pixels = 0;         // line height
        int wrap = 0;           // wrap width in pixels, 0 = only at newlines
        std::uint8_t bold = 0;
        std::uint8_t align = 0;  // HorizontalAlign of the lines; 0 for single unwrapped lines
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        std::string text;
        Key key;
        SDL_Texture* texture = nullptr;  // null when the string could not be rasterised
        int width = 0;
        int height = 0;
        // Names the raster in the baked-quad cache (never reused, never a sprite id).
        std::uint64_t bakeId = 0;
        AlphaLayout layout;  // the texture's user data points here
    };

    // Both must outlive the cache. capacity: entries kept (at least 1).
    SdlTextCache(SDL_Renderer* renderer, SdlFontCache& fonts, int capacity);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    // The raster for a key, made on a miss. The reference holds until the next Get or Clear.
    const Entry& Get(const Key& key);
    void Clear();

    int size() const { return static_cast<int>(_lru.size()); }
    long long created() const { return _created; }
    long long hits() const { return _hits; }

private:
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };

    void Rasterise(Entry& e);
    // The lines of a block set at their offsets, white with coverage as alpha.
    SDL_Surface* Compose(const TextBlock& block, const TextFont& font);

    SDL_Renderer* _renderer;
    SdlFontCache& _fonts;
    std::size_t _capacity;
    std::list<Entry> _lru;  // front = most recently used; nodes never move
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> _index;
    std::uint64_t _nextBakeId;
    long long _created = 0;
    long long _hits = 0;
};

}  // namespace engine
