#pragma once
// The pixel layout of every texture the SDL renderer makes. The caches that make textures also
// set each texture's user data to its AlphaLayout (where it is clear or solid), which the 1:1
// copy path reads; the pointer lives as long as the texture.
#include <SDL_pixels.h>

namespace engine {

// The native layout of the software renderer and of SDL_ttf's blended output, so blits need no
// conversion.
constexpr Uint32 TEXTURE_FORMAT = SDL_PIXELFORMAT_ARGB8888;

}  // namespace engine
