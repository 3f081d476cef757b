#pragma once
// Where the game's read-only files (piece catalogue, icons, pages) come from, for the game and
// for every program that runs its scenes (benchmarks, tools). In order:
//   1. TENFOLD_ASSETS from the environment, taken as it is;
//   2. the installed layout: a folder at a fixed path relative to the binary's own folder;
//   3. the source tree's assets folder, for a binary run from its build tree.
// Nothing else is searched: a folder named "assets" somewhere above the binary is not ours.
#include <string>

namespace app {

// The first of the places above that is a folder; the installed place when none is (so an error
// names where the files were expected).
std::string FindAssetsFolder();

// Finds the folder, makes it engine::Application's assets path and loads the piece catalogue
// there once, as the game would. Returns "" when the catalogue can be read and holds templates,
// else one line naming the file and what is wrong (it has also been logged). A caller that gets
// a line must not start: without the catalogue the tray deals nothing.
std::string UseAssetsFolder();

}  // namespace app
