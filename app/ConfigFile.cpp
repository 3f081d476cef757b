#include "app/ConfigFile.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Log.h"
#include "engine/Settings.h"

namespace app {
namespace {

void Flatten(const nlohmann::json& value, const std::string& prefix) {
    if (value.is_object()) {
        for (const auto& [key, child] : value.items()) Flatten(child, prefix.empty() ? key : prefix + "." + key);
    } else if (value.is_string()) {
        engine::Settings::Set(prefix, value.get<std::string>());
    } else if (!prefix.empty()) {
        engine::Settings::Set(prefix, value.dump());
    }
}

// Line and column (1-based) of a byte offset.
std::string Position(const std::string& text, std::size_t byte) {
    int line = 1, column = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

}  // namespace

ConfigLoad LoadConfigText(const std::string& text, const std::string& name) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        std::size_t byte = e.byte > 0 ? e.byte - 1 : 0;
        engine::Log::Error("Config " + name + ":" + Position(text, byte) + ": not valid JSON; the file is ignored");
        return ConfigLoad::Malformed;
    }
    if (!doc.is_object()) {
        engine::Log::Error("Config " + name + ":1:1: the top level must be an object; the file is ignored");
        return ConfigLoad::Malformed;
    }
    Flatten(doc, "");
    return ConfigLoad::Loaded;
}

ConfigLoad LoadConfigFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return ConfigLoad::Missing;
    std::ostringstream text;
    text << in.rdbuf();
    return LoadConfigText(text.str(), path);
}

}  // namespace app
