// Fuzz target for the preferences file ("key=value" lines). Only the text is parsed: no path is
// opened, so nothing is written.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/PlayerPrefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::PlayerPrefs::LoadText(fuzz::AsText(data, size), "prefs.txt");
    return 0;
}
