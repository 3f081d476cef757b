#include <SDL.h>
#include "cloud/HttpBackend.h"
#include "engine/headless/Clock.h"
#include "engine/sdl/Window.h"
#include "game/board/Piece.h"
#include "scenes/Builder.h"
