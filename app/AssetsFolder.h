#pragma once
// Where the game's read-only files (piece catalogue, icons, pages) come from, for the game and
// for every program that runs its scenes (benchmarks, tools). In order:
//   1. TENFOLD_ASSETS from the environment, taken as it is;
//   2. a fixed path relative to the binary's own folder (symbolic links resolved), which the
//      build derives from the install folders: bin/tenfold finds ../share/tenfold/assets, in an
//      install and in the build tree alike.
// Nothing else is searched: neither the source tree nor a folder named "assets" somewhere
// above the binary is taken.
#include <string>

namespace app {

// The first of the places above that applies; whether it holds the files is the caller's to
// find out (an error then names where they were expected).
std::string FindAssetsFolder();

// Finds the folder, makes it engine::Application's assets path and loads the piece catalogue
// there once, as the game would. Returns "" when the catalogue can be read and holds templates,
// else one line naming the file and what is wrong (it has also been logged). A caller that gets
// a line must not start: without the catalogue the tray deals nothing.
std::string UseAssetsFolder();

}  // namespace app
