/*
 * Chooses the font files by probing fixed folders in order, unless a path is given, and loads a
 * chosen file into memory.
 */
#include "engine/sdl/DefaultFont.h"

#include <array>
#include <filesystem>
#include <system_error>

#include "engine/FileSystem.h"

namespace engine {
namespace {

bool IsFile(const std::string& path) {
    // The error_code overload reports a missing or unreadable path as false instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

FontFiles FindDefaultFont() {
    static constexpr std::array<const char*, 4> FOLDERS = {
        "/usr/share/fonts/truetype/dejavu/",
        "/usr/share/fonts/TTF/",
        "/usr/share/fonts/dejavu/",
        "/usr/local/share/fonts/",
    };
    for (const char* folder : FOLDERS) {
        std::string regular = std::string(folder) + "DejaVuSans.ttf";
        // The regular face decides the folder: once it is found, a missing bold falls back to it
        // and later folders are not searched.
        if (!IsFile(regular)) continue;
        std::string bold = std::string(folder) + "DejaVuSans-Bold.ttf";
        return {regular, IsFile(bold) ? bold : regular};
    }
    return {};
}

FontFiles ResolveFonts(const std::string& overridePath, const std::string& overrideBoldPath) {
    // A bold override on its own has no effect.
    if (overridePath.empty()) return FindDefaultFont();
    return {overridePath, overrideBoldPath.empty() ? overridePath : overrideBoldPath};
}

std::string ReadFontFile(const std::string& path, std::vector<unsigned char>& out) {
    // Cleared first, so a failed read leaves no earlier font's bytes behind.
    out.clear();
    std::string bytes;
    const FileSystem::ReadResult read = FileSystem::ReadRegularFile(path, MAX_FONT_BYTES, bytes);
    if (!read) return read.message;
    if (bytes.empty()) return "cannot read " + path + ": the file is empty";
    out.assign(bytes.begin(), bytes.end());
    return {};
}

}  // namespace engine
