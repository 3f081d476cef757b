#pragma once
// The pixel layout of every texture the SDL renderer makes. The caches that make textures also
// set each texture's user data to its AlphaLayout (where it is clear or solid), which the 1:1
// copy path reads; the pointer lives as long as the texture.
#include <cstdint>

namespace engine {

// SDL_PIXELFORMAT_ARGB8888: the native layout of the software renderer and of SDL_ttf's blended
// output, so blits need no conversion. Defined in the .cpp to keep SDL out of this header.
extern const std::uint32_t TEXTURE_FORMAT;

}  // namespace engine
