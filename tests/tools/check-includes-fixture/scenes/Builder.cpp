#include "app/App.h"  // broken: upwards
#include "engine/sdl/Window.h"  // broken: a backend
#include "game/board/Piece.h"
#include "game/scoring/Combo.h"
