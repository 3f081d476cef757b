#pragma once
// Writes a frame as a PNG file, for the screenshots of both backends. The image is encoded in
// memory and written with FileSystem::WriteFileAtomically, so every write error (a full disk, a
// missing folder) is reported rather than lost inside the image library, a reader never sees half
// a file, and a device, FIFO or folder standing at the path is refused, never written into.
#include <string>

struct SDL_Surface;

namespace engine {

class PngFile {
public:
    PngFile() = delete;
    // "" when the file was written, else why not ("cannot write PATH: reason" or the like).
    static std::string Save(SDL_Surface* surface, const std::string& path);
};

}  // namespace engine
