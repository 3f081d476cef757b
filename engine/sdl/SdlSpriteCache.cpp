/*
 * Turns sprites into SDL textures on demand and keeps them by sprite id. TextureOf returns a
 * cached entry or builds one from the file or the pixels, measures its alpha and stores even a
 * null result, so a bad file is not read again on every draw. BeginFrame sets the frame number
 * that TextureOf stamps on entries and that the idle sweep compares, so it has to run first.
 */
#include "engine/sdl/SdlSpriteCache.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Log.h"
#include "engine/render/Sprite.h"
#include "engine/sdl/SdlTextureFormat.h"

namespace engine {
namespace {

constexpr long long IDLE_FRAMES = 3600;
constexpr long long SWEEP_EVERY = 600;

// Folds only `s`, and only ASCII letters, so the suffix must be given in lower case: "ICON.SVG"
// matches ".svg".
bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
    if (s.size() < suffix.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        char c = s[s.size() - suffix.size() + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != suffix[i]) return false;
    }
    return true;
}

}  // namespace

SdlSpriteCache::SdlSpriteCache(SDL_Renderer* renderer) : _renderer(renderer) {}

SdlSpriteCache::~SdlSpriteCache() { Clear(); }

void SdlSpriteCache::Clear() {
    for (auto& [id, entry] : _textures) {
        if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
    }
    _textures.clear();
}

void SdlSpriteCache::BeginFrame(long long frame) {
    _frame = frame;
    if (frame % SWEEP_EVERY != 0) return;
    for (auto it = _textures.begin(); it != _textures.end();) {
        // Failed entries age out too, so their file is tried again on the next use. An entry last
        // used at frame 100 survives the sweep at 3600 (3500 idle) and goes at 4200.
        if (frame - it->second.lastFrame > IDLE_FRAMES) {
            if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Texture* SdlSpriteCache::LoadFile(const Sprite& sprite, AlphaLayout& layout) {
    SDL_Surface* surface = nullptr;
    if (EndsWithNoCase(sprite.path(), ".svg")) {
        SDL_RWops* rw = SDL_RWFromFile(sprite.path().c_str(), "rb");
        if (rw != nullptr) {
            // SDL_image leaves the stream open here, hence the SDL_RWclose after it.
            surface = IMG_LoadSizedSVG_RW(rw, std::max(0, sprite.width()), std::max(0, sprite.height()));
            SDL_RWclose(rw);
        }
    } else {
        surface = IMG_Load(sprite.path().c_str());
    }
    if (surface == nullptr) {
        Log::Error("Cannot load image " + sprite.path() + ": " + IMG_GetError());
        return nullptr;
    }
    // The converted copy serves only to measure alpha; the texture is made from the original
    // surface. If converting or locking fails, the layout keeps its default.
    if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, TEXTURE_FORMAT, 0)) {
        if (SDL_LockSurface(argb) == 0) {
            layout =
                MeasureAlpha(static_cast<const std::uint32_t*>(argb->pixels), argb->w, argb->h, argb->pitch / 4, 24);
            SDL_UnlockSurface(argb);
        }
        SDL_FreeSurface(argb);
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}

SDL_Texture* SdlSpriteCache::FromPixels(const Sprite& sprite, AlphaLayout& layout) {
    SDL_Texture* texture =
        SDL_CreateTexture(_renderer, TEXTURE_FORMAT, SDL_TEXTUREACCESS_STATIC, sprite.width(), sprite.height());
    if (texture == nullptr) return nullptr;
    // 0xRRGGBBAA -> 0xAARRGGBB, once per sprite.
    std::vector<std::uint32_t> argb(sprite.pixels().size());
    // For example 0x11223344 becomes 0x44112233.
    std::transform(sprite.pixels().begin(), sprite.pixels().end(), argb.begin(),
                   [](std::uint32_t p) { return (p >> 8) | (p << 24); });
    // SDL reads height rows of width pixels, so pixels() must hold at least width * height values.
    SDL_UpdateTexture(texture, nullptr, argb.data(), sprite.width() * 4);
    // Measures the unconverted pixels, whose alpha is in the low byte, so the shift is 0 here and
    // 24 in LoadFile.
    layout = MeasureAlpha(sprite.pixels().data(), sprite.width(), sprite.height(), sprite.width(), 0);
    return texture;
}

SDL_Texture* SdlSpriteCache::TextureOf(const Sprite& sprite) {
    auto found = _textures.find(sprite.id());
    if (found != _textures.end()) {
        found->second.lastFrame = _frame;
        return found->second.texture;
    }
    AlphaLayout layout;
    SDL_Texture* texture = sprite.fromFile() ? LoadFile(sprite, layout) : FromPixels(sprite, layout);
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        ++_created;
    } else if (!sprite.fromFile()) {
        Log::Error(std::string("Cannot create a texture for a sprite: ") + SDL_GetError());
    }
    // The user data must point at the layout inside the map node; the local one dies on return.
    Entry& entry = _textures.emplace(sprite.id(), Entry{texture, _frame, layout}).first->second;
    if (texture != nullptr) SDL_SetTextureUserData(texture, &entry.layout);
    return texture;
}

}  // namespace engine
