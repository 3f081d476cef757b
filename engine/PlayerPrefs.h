#pragma once
// Stored integer settings, kept in a small text file ("key=value" a line) in the data folder and
// rewritten whole and atomically (temp file + rename) on every change, so a crash leaves the old
// or the new file. A file that cannot be parsed is reported with its name and line; the lines
// that parse are kept, the rest are ignored.
#include <map>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    // Loads the file (missing = empty). Later changes are saved to it.
    static void Open(const std::string& path);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes now; false (and a log line) when the file cannot be written.
    static bool Save();
    static const std::string& path();
};

}  // namespace engine
