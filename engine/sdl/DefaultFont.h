#pragma once
// Where the game's font lives. The game uses DejaVu Sans (Debian's fonts-dejavu-core), looked up
// at run time in the usual system font folders; a setting may point elsewhere.
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

struct FontFiles {
    std::string regular;
    std::string bold;  // may equal regular: bold is then synthesised by the rasteriser
};

// The first DejaVu Sans regular/bold pair found on this machine; empty paths when none is there.
FontFiles FindDefaultFont();

// The fonts to use: overridePath when set (with overrideBoldPath, else the same file for bold),
// else FindDefaultFont(). Paths stay empty when nothing is found.
FontFiles ResolveFonts(const std::string& overridePath, const std::string& overrideBoldPath);

// Larger than any font the game could want; bounds what a wrong path (a device) can cost.
constexpr std::size_t MAX_FONT_BYTES = 64u << 20;

// Reads a font file whole: a regular file of at most MAX_FONT_BYTES, opened without blocking.
// "" on success, else "cannot read PATH: why".
std::string ReadFontFile(const std::string& path, std::vector<unsigned char>& out);

}  // namespace engine
