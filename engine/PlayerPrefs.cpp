#include "engine/PlayerPrefs.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/Log.h"

namespace engine {
namespace {

struct PrefsState {
    std::string path;
    std::map<std::string, int, std::less<>> values;
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

bool ValidKey(std::string_view key) {
    return !key.empty() && key.find_first_of("=\n\r") == std::string_view::npos;
}

}  // namespace

void PlayerPrefs::Open(const std::string& path) {
    PrefsState& s = State();
    s.path = path;
    s.values.clear();
    std::ifstream in(path);
    if (!in) return;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty()) continue;
        auto eq = line.find('=');
        int value = 0;
        const char* begin = line.data() + (eq == std::string::npos ? 0 : eq + 1);
        const char* end = line.data() + line.size();
        auto [ptr, ec] = std::from_chars(begin, end, value);
        if (eq == std::string::npos || eq == 0 || ec != std::errc() || ptr != end) {
            Log::Warning("Preferences " + path + ":" + std::to_string(number) + ": not 'key=integer'; line ignored");
            continue;
        }
        s.values[line.substr(0, eq)] = value;
    }
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const auto& values = State().values;
    auto it = values.find(key);
    return it == values.end() ? defaultValue : it->second;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    if (!ValidKey(key)) {
        Log::Error("PlayerPrefs: invalid key '" + std::string(key) + "'");
        return;
    }
    State().values[std::string(key)] = value;
    Save();
}

bool PlayerPrefs::HasKey(std::string_view key) { return State().values.find(key) != State().values.end(); }

void PlayerPrefs::DeleteKey(std::string_view key) {
    auto& values = State().values;
    auto it = values.find(key);
    if (it == values.end()) return;
    values.erase(it);
    Save();
}

void PlayerPrefs::DeleteAll() {
    State().values.clear();
    Save();
}

bool PlayerPrefs::Save() {
    const PrefsState& s = State();
    if (s.path.empty()) return true;  // in-memory only (tests, or before start-up)
    std::ostringstream text;
    for (const auto& [key, value] : s.values) text << key << '=' << value << '\n';
    std::string tmp = s.path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text.str();
        out.flush();
        if (!out) {
            Log::Error("Preferences: cannot write " + tmp);
            return false;
        }
    }
    if (std::rename(tmp.c_str(), s.path.c_str()) != 0) {
        Log::Error("Preferences: cannot replace " + s.path);
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

const std::string& PlayerPrefs::path() { return State().path; }

}  // namespace engine
