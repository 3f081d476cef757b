#include "app/AssetsFolder.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/Application.h"
#include "game/board/ShapeCatalogue.h"

// Both come from the build: the installed folder relative to the binary's, and this source tree's.
#ifndef TENFOLD_INSTALLED_ASSETS
#error "TENFOLD_INSTALLED_ASSETS must be defined by the build"
#endif
#ifndef TENFOLD_SOURCE_ASSETS
#error "TENFOLD_SOURCE_ASSETS must be defined by the build"
#endif

namespace app {
namespace {

namespace fs = std::filesystem;

bool IsFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

}  // namespace

std::string FindAssetsFolder() {
    if (const char* env = std::getenv("TENFOLD_ASSETS"); env != nullptr && *env != '\0') return env;
    fs::path installed = TENFOLD_INSTALLED_ASSETS;
    if (char* base = SDL_GetBasePath()) {
        installed = (fs::path(base) / TENFOLD_INSTALLED_ASSETS).lexically_normal();
        SDL_free(base);
    }
    if (IsFolder(installed)) return installed.string();
    if (IsFolder(TENFOLD_SOURCE_ASSETS)) return TENFOLD_SOURCE_ASSETS;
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
