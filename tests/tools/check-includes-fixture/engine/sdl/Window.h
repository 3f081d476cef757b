#pragma once
#include <SDL.h>  // broken: SDL in a header
