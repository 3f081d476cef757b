#include <SDL.h>  // broken: SDL outside the backends
#include "engine/Node.h"
#include "engine/headless/Clock.h"  // broken: a backend
#include "game/state/GameManager.h"  // broken: the game
