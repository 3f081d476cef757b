/*
 * Gives the shared texture format its value.
 */
#include "engine/sdl/SdlTextureFormat.h"

#include <SDL_pixels.h>

namespace engine {

// The header's extern declaration gives this const external linkage; without it the name would be
// local to this source.
const std::uint32_t TEXTURE_FORMAT = SDL_PIXELFORMAT_ARGB8888;

}  // namespace engine
