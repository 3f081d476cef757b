#pragma once
#include <nlohmann/json.hpp>  // broken: JSON in a header
#include <string>
#include "game/board/Cells.h"
