// Fuzz target for the JSON configuration file (parsed with the SAX handler into settings). The
// handler adds limits of its own, so it may refuse valid JSON, but it must never take a file that
// is not JSON.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "app/ConfigFile.h"
#include "engine/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::AsText(data, size));
    const app::ConfigLoad load = app::LoadConfigText(text, "config.json");
    fuzz::Require(load == app::ConfigLoad::Loaded || load == app::ConfigLoad::Malformed);
    if (load == app::ConfigLoad::Loaded) fuzz::Require(nlohmann::json::accept(text));
    engine::Settings::Clear();  // each input starts from the built-in defaults
    return 0;
}
