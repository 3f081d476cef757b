#include "app/AssetsFolder.h"

#include <cstdlib>
#include <filesystem>

#include <SDL.h>

#include "engine/Application.h"
#include "game/board/ShapeCatalogue.h"

// From the build: the assets folder relative to the binary's own folder, the same for an install
// and for the build tree.
#ifndef TENFOLD_INSTALLED_ASSETS
#error "TENFOLD_INSTALLED_ASSETS must be defined by the build"
#endif

namespace app {

std::string FindAssetsFolder() {
    namespace fs = std::filesystem;
    if (const char* env = std::getenv("TENFOLD_ASSETS"); env != nullptr && *env != '\0') return env;
    // Without /proc the binary's folder is unknown; the path is then taken from the working folder.
    fs::path installed = TENFOLD_INSTALLED_ASSETS;
    if (char* base = SDL_GetBasePath()) {
        installed = (fs::path(base) / TENFOLD_INSTALLED_ASSETS).lexically_normal();
        SDL_free(base);
    }
    return installed.string();
}

std::string UseAssetsFolder() {
    std::string folder = FindAssetsFolder();
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    engine::Application::SetAssetsPath(folder);
    const tenfold::ShapeCatalogue catalogue = tenfold::ShapeCatalogue::LoadDefault();
    if (!catalogue.readError.empty()) return "Piece catalogue: " + catalogue.readError;
    if (catalogue.shapes.empty()) {
        return "Piece catalogue: " + folder + "/" + tenfold::ShapeCatalogue::FILE_NAME + " holds no template";
    }
    return {};
}

}  // namespace app
