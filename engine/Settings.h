#pragma once
// The app's configuration values ("settings"): a flat map from dotted keys ("font.path",
// "analytics.backend") to values kept as text, filled by the app from its JSON config file.
// Readers give a fallback that applies when the key is missing or its value does not parse.
// The map is part of the current engine context (engine/Context.h); main thread only.
#include <string>
#include <string_view>

namespace engine {

class Settings {
public:
    static void Set(std::string key, std::string value);
    static void Clear();
    static bool Has(std::string_view key);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static long long GetInt(std::string_view key, long long fallback = 0);
    static double GetDouble(std::string_view key, double fallback = 0);
    static bool GetBool(std::string_view key, bool fallback = false);
};

}  // namespace engine
