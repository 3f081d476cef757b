#include <SDL.h>
#include "engine/Node.h"
#include "engine/headless/Clock.h"
#include "engine/sdl/Window.h"
