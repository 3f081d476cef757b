#include <curl/curl.h>
#include <sqlite3.h>
#include "cloud/Client.h"
#include "cloud/HttpBackend.h"
#include "engine/Log.h"
#include "game/state/GameManager.h"  // broken: the game
