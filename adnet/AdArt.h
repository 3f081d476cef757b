#pragma once
// The pictures of the simulated ads, painted in code (no files): white shapes that an Image
// tints with its colour, and the one full-colour picture of the advertised (made-up) game.
// Sizes are pixels, drawn 1:1 at canvas scale 1.
#include "engine/Math.h"
#include "engine/render/Sprite.h"

namespace adnet::art {

// A white rectangle with rounded corners (radius in pixels), anti-aliased.
engine::SpritePtr RoundedRect(int width, int height, float radius);
// A white disc filling the square.
engine::SpritePtr Disc(int size);
// A white ring with a cross inside: the close glyph.
engine::SpritePtr CloseGlyph(int size);
// The advertised game: a sky (with its sun unless the sun moves on its own node), hills and a
// fruit tree of blocks.
engine::SpritePtr OrchardPicture(int width, int height, bool withSun = true);

}  // namespace adnet::art
