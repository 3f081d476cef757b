/*
 * Holds integer settings in the current context and mirrors them to a text file. Open remembers
 * the path and fills the map through LoadText; reads then touch memory only, while each successful
 * edit ends in Save, which writes the whole map. With no path set, the settings live in memory
 * alone.
 */
#include "engine/PlayerPrefs.h"

#include <charconv>
#include <string>

#include "engine/Context.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace engine {
namespace {

using PrefsState = Context::Prefs;

PrefsState& State() { return Context::Current().prefs; }

// These characters would break the file format: key "a=b" with value 3 would be written as "a=b=3"
// and rejected on the next load.
bool ValidKey(std::string_view key) { return !key.empty() && key.find_first_of("=\n\r") == std::string_view::npos; }

}  // namespace

void PlayerPrefs::Open(const std::string& path) {
    PrefsState& s = State();
    // Stored before reading, so later saves go to this path even when the file is missing or
    // unreadable.
    s.path = path;
    s.values.clear();
    std::string text;
    const FileSystem::ReadResult read = FileSystem::ReadRegularFile(path, MAX_FILE_BYTES, text);
    if (!read) {
        if (read.status != FileSystem::Status::Missing) Log::Error("Preferences " + read.message + "; starting empty");
        return;
    }
    LoadText(text, path);
}

void PlayerPrefs::LoadText(std::string_view text, const std::string& source) {
    PrefsState& s = State();
    s.values.clear();
    std::string_view rest = text;
    int number = 0;
    while (!rest.empty()) {
        const std::size_t newline = rest.find('\n');
        std::string_view line = rest.substr(0, newline);
        rest.remove_prefix(newline == std::string_view::npos ? rest.size() : newline + 1);
        ++number;
        if (line.empty()) continue;
        auto eq = line.find('=');
        int value = 0;
        // Without '=', parsing starts at the line's beginning just to keep the pointers valid; the
        // check below rejects the line anyway.
        const char* begin = line.data() + (eq == std::string::npos ? 0 : eq + 1);
        const char* end = line.data() + line.size();
        auto [ptr, ec] = std::from_chars(begin, end, value);
        // The number must fill the rest of the line and fit an int, so "a=", "a= 5" and "a=5x" are
        // all dropped, as is a line ending in a carriage return.
        if (eq == std::string::npos || eq == 0 || ec != std::errc() || ptr != end) {
            Log::Warning("Preferences " + source + ":" + std::to_string(number) + ": not 'key=integer'; line ignored");
            continue;
        }
        // A repeated key keeps its last value.
        s.values[std::string(line.substr(0, eq))] = value;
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
    // The new value stays in memory even if this write fails.
    Save();
}

bool PlayerPrefs::HasKey(std::string_view key) { return State().values.find(key) != State().values.end(); }

void PlayerPrefs::DeleteKey(std::string_view key) {
    auto& values = State().values;
    auto it = values.find(key);
    // An absent key causes no file write.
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
    std::string text;
    for (const auto& [key, value] : s.values) text += key + '=' + std::to_string(value) + '\n';
    if (const std::string error = FileSystem::WriteFileAtomically(s.path, text); !error.empty()) {
        Log::Error("Preferences: " + error);
        return false;
    }
    return true;
}

const std::string& PlayerPrefs::path() { return State().path; }

}  // namespace engine
