#pragma once
// The JSON configuration file. Its values become engine::Settings: nested objects flatten into
// dotted keys ({"analytics": {"backend": "http"}} -> "analytics.backend" = "http"); strings are
// kept as they are, numbers and booleans as their JSON text. A malformed file is reported with its
// name, line and column and ignored (the built-in defaults stand).
#include <string>

namespace app {

enum class ConfigLoad { Loaded, Missing, Malformed };

ConfigLoad LoadConfigFile(const std::string& path);
// Same, for text already read (tests, fuzzing).
ConfigLoad LoadConfigText(const std::string& text, const std::string& nameForMessages);

}  // namespace app
