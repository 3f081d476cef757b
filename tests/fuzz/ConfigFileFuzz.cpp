// Fuzz target for the JSON configuration file (parsed with the SAX handler into settings).
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "app/ConfigFile.h"
#include "engine/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const app::ConfigLoad load = app::LoadConfigText(std::string(fuzz::AsText(data, size)), "config.json");
    fuzz::Require(load == app::ConfigLoad::Loaded || load == app::ConfigLoad::Malformed);
    engine::Settings::Clear();  // each input starts from the built-in defaults
    return 0;
}
