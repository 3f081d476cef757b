/*
 * Encodes a surface as PNG into memory through a custom SDL stream, then hands the finished bytes
 * to FileSystem in one call. The callbacks share a Buffer on Save's stack, reached through the
 * stream's data1 pointer, so a failed encoding never touches the target path.
 */
#include "engine/sdl/PngFile.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_image.h>
#include <sys/stat.h>

#include "engine/FileSystem.h"

namespace engine {
namespace {

// An SDL stream over a growing string: the encoder's output, kept in memory.
struct Buffer {
    std::string bytes;
    std::size_t position = 0;
};

Buffer& Of(SDL_RWops* rw) { return *static_cast<Buffer*>(rw->hidden.unknown.data1); }

Sint64 BufferSize(SDL_RWops* rw) { return static_cast<Sint64>(Of(rw).bytes.size()); }

Sint64 BufferSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    Buffer& b = Of(rw);
    const Sint64 base = whence == RW_SEEK_SET   ? 0
                        : whence == RW_SEEK_CUR ? static_cast<Sint64>(b.position)
                                                : static_cast<Sint64>(b.bytes.size());
    const Sint64 target = base + offset;
    // Only the start is a limit; a position beyond the end is accepted, and a later write fills
    // the gap.
    if (target < 0) return SDL_SetError("seek before the start");
    b.position = static_cast<std::size_t>(target);
    return target;
}

size_t BufferRead(SDL_RWops* rw, void* out, size_t size, size_t count) {
    Buffer& b = Of(rw);
    if (size == 0 || b.position >= b.bytes.size()) return 0;
    // Counts whole items only: 10 bytes left with size 4 gives 2 items and leaves 2 bytes unread.
    const std::size_t n = std::min(count, (b.bytes.size() - b.position) / size);
    std::copy_n(b.bytes.data() + b.position, n * size, static_cast<char*>(out));
    b.position += n * size;
    return n;
}

size_t BufferWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    Buffer& b = Of(rw);
    const std::size_t n = size * count;
    // Overwrites in place and grows only as needed. With 8 bytes held, writing 4 at position 10
    // grows the string to 14, and bytes 8 and 9 become zero.
    if (b.bytes.size() < b.position + n) b.bytes.resize(b.position + n);
    std::copy_n(static_cast<const char*>(data), n, b.bytes.data() + b.position);
    b.position += n;
    return count;
}

int BufferClose(SDL_RWops* rw) {
    // Frees the stream alone; the Buffer belongs to Save and is still read after the close.
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

std::string PngFile::Save(SDL_Surface* surface, const std::string& path) {
    struct stat info {};
    // Refuses directories, devices and pipes before any encoding. A path that lstat cannot find
    // passes, as does a symbolic link.
    if (::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) {
        return "cannot write " + path + ": not a regular file";
    }
    Buffer buffer;
    SDL_RWops* rw = SDL_AllocRW();
    if (rw == nullptr) return "cannot write " + path + ": " + SDL_GetError();
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = &BufferSize;
    rw->seek = &BufferSeek;
    rw->read = &BufferRead;
    rw->write = &BufferWrite;
    rw->close = &BufferClose;
    rw->hidden.unknown.data1 = &buffer;
    // The final 1 makes the encoder close the stream, so rw must not be used or freed afterwards.
    const int encoded = IMG_SavePNG_RW(surface, rw, 1);
    if (encoded != 0 || buffer.bytes.empty()) return "cannot encode " + path + ": " + IMG_GetError();
    return FileSystem::WriteFileAtomically(path, buffer.bytes);
}

}  // namespace engine
