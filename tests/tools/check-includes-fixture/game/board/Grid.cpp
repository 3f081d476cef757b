#include "game/scoring/Combo.h"  // an exception in allowed-includes.txt
