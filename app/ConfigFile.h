#pragma once
// The JSON configuration file. Its values become engine::Settings: nested objects flatten into
// dotted keys ({"analytics": {"backend": "http"}} -> "analytics.backend" = "http"); strings are
// kept as they are, numbers, booleans, null and arrays as their JSON text. A malformed file is
// reported with its name, line and column and ignored as a whole (the built-in defaults stand).
//
// The file comes from outside, so it is read with limits: a regular file of at most
// MAX_CONFIG_BYTES, nested at most MAX_CONFIG_DEPTH objects and arrays deep, every number finite.
// Parsing never recurses and never throws out of here.
#include <cstddef>
#include <string>

namespace app {

enum class ConfigLoad { Loaded, Missing, Unreadable, Malformed };

constexpr std::size_t MAX_CONFIG_BYTES = 1 << 20;
constexpr std::size_t MAX_CONFIG_DEPTH = 64;

// Missing: no file there. Unreadable: not a regular file, too large, or failing to read. In both
// cases nothing is logged and why (when given) gets "PATH: reason"; the caller decides.
ConfigLoad LoadConfigFile(const std::string& path, std::string* why = nullptr);
// Same, for text already read (tests, fuzzing).
ConfigLoad LoadConfigText(const std::string& text, const std::string& nameForMessages);

}  // namespace app
