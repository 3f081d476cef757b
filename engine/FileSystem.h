#pragma once
// Safe reads and writes of the small files the game keeps or is given (preferences, config,
// catalogue, scripts, fonts, saves). Every read opens without blocking, accepts only a regular
// file and stops at a size cap, so a FIFO, a device or a huge file can neither hang nor exhaust
// the process. Writes never follow a symbolic link planted in place of their temporary file.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class FileSystem {
public:
    enum class Status { Ok, Missing, NotRegular, TooLarge, Failed };

    struct ReadResult {
        Status status = Status::Failed;
        std::string message;  // "cannot read PATH: why" when not Ok
        std::string reason;   // the "why" of the message alone
        explicit operator bool() const { return status == Status::Ok; }
    };

    FileSystem() = delete;

    // Reads the whole file at path into out (cleared first). A file longer than maxBytes is
    // TooLarge and out stays empty; at most maxBytes + 1 bytes are ever read or allocated.
    // With followSymlink false a symbolic link in place of the file is NotRegular.
    static ReadResult ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& out,
                                      bool followSymlink = true);

    // Replaces the file at path with bytes: writes path + ".tmp" and renames it over path, so a
    // reader sees the old content or the new, never a mix. A symbolic link or any other non-file
    // at the temporary name is removed, never written through. Returns "" or the error.
    static std::string WriteFileAtomically(const std::string& path, std::string_view bytes);

    // True when path names a regular file (symbolic links followed).
    static bool IsRegularFile(const std::string& path);
};

}  // namespace engine
