#pragma once
// One texture per Sprite id, made on first use from the sprite's pixels or its file (an SVG is
// rasterised at the sprite's size). A file that fails to load is logged once and remembered as
// failed (drawn as a placeholder). Textures unused for a minute of frames are dropped, so
// sprites that were freed do not pin GPU memory.
#include <cstdint>
#include <unordered_map>

#include "engine/render/AlphaLayout.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Sprite;

class SdlSpriteCache {
public:
    // The renderer must outlive the cache.
    explicit SdlSpriteCache(SDL_Renderer* renderer);
    ~SdlSpriteCache();
    SdlSpriteCache(const SdlSpriteCache&) = delete;
    SdlSpriteCache& operator=(const SdlSpriteCache&) = delete;

    // Once per frame, before any TextureOf: every 600 frames frees textures idle for 3600.
    void BeginFrame(long long frame);
    // The sprite's texture, its user data pointing at its AlphaLayout; null when the sprite
    // failed to load (draw the placeholder).
    SDL_Texture* TextureOf(const Sprite& sprite);
    void Clear();

    int size() const { return static_cast<int>(_textures.size()); }
    long long created() const { return _created; }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;  // null: failed, drawn as the placeholder
        long long lastFrame = 0;
        AlphaLayout layout;  // the texture's user data points here
    };

    SDL_Texture* LoadFile(const Sprite& sprite, AlphaLayout& layout);
    SDL_Texture* FromPixels(const Sprite& sprite, AlphaLayout& layout);

    SDL_Renderer* _renderer;
    std::unordered_map<std::uint64_t, Entry> _textures;  // nodes never move
    long long _frame = 0;
    long long _created = 0;
};

}  // namespace engine
