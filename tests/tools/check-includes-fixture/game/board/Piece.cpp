#include "game/board/Piece.h"

#include <SDL.h>  // broken: SDL in game/
#include <SDL2/SDL_mixer.h>  // broken: SDL through /usr/include
#include <curl/curl.h>  // broken: curl outside cloud/
#include <nlohmann/json.hpp>

#include "Cells.h"
#include "../scoring/Combo.h"  // broken: another subsystem's component, by a relative path
#include "cloud/Client.h"
#include "cloud/HttpBackend.h"  // broken: a cloud backend
#include "engine/Log.h"
#include "engine/sdl/Window.h"  // broken: a backend
#include "game/scoring/Combo.h"  // broken: another subsystem's component
#include "game/state/GameManager.h"
#include "scenes/Builder.h"  // broken: upwards
// #include "app/App.h" is a comment
