#pragma once
// Stored integer settings, kept in a small text file ("key=value" a line) in the data folder and
// rewritten whole and atomically (temp file + rename) on every change, so a crash leaves the old
// or the new file; a link planted at the temporary name is replaced, never written through. A
// file that cannot be parsed is reported with its name and line; the lines that parse are kept,
// the rest are ignored. Only a regular file of at most MAX_FILE_BYTES is read (anything else is
// logged and the preferences start empty). The values and the file name are part of the current
// engine context (engine/Context.h); main thread only.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    static constexpr std::size_t MAX_FILE_BYTES = 256 * 1024;

    // Loads the file (missing = empty). Later changes are saved to it.
    static void Open(const std::string& path);
    // Replaces the values with the lines of `text` (a file's content), as Open does after reading
    // the file; `source` names it in log lines. The path that saves go to is unchanged.
    static void LoadText(std::string_view text, const std::string& source);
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
