/*
 * Bounded whole-file reads and replace-by-rename writes on plain POSIX calls. Both open first and
 * then examine the open descriptor with fstat, so the check and the I/O that follows concern the
 * same file even if the path changes meanwhile. Errors come back as text naming the path and the
 * reason.
 */
#include "engine/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/FileDescriptor.h"

namespace engine {
namespace {

std::string Why(const char* what, const std::string& path, std::string_view reason) {
    return std::string(what) + " " + path + ": " + std::string(reason);
}

// Returns 0 or an errno. write() may take fewer bytes than offered, so the loop moves on by what
// was accepted; a call interrupted by a signal is repeated.
int WriteAll(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    std::size_t size = bytes.size();
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

FileSystem::ReadResult ReadFailure(FileSystem::Status status, const std::string& path, std::string reason) {
    FileSystem::ReadResult result;
    result.status = status;
    // The message copies reason, so it must be built before reason is moved from.
    result.message = Why("cannot read", path, reason);
    result.reason = std::move(reason);
    return result;
}

}  // namespace

FileSystem::ReadResult FileSystem::ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& out,
                                                   bool followSymlink) {
    out.clear();
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer forever.
    int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
    // O_NOFOLLOW refuses a link only as the last part of the path; linked directories on the way
    // are still followed.
    if (!followSymlink) flags |= O_NOFOLLOW;
    FileDescriptor file(::open(path.c_str(), flags));
    if (file.get() < 0) {
        const int error = errno;
        if (error == ENOENT) return ReadFailure(Status::Missing, path, "no such file");
        if (error == ELOOP && !followSymlink) return ReadFailure(Status::NotRegular, path, "a symbolic link");
        return ReadFailure(Status::Failed, path, std::strerror(error));
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) return ReadFailure(Status::Failed, path, std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return ReadFailure(Status::NotRegular, path, "not a regular file");
    // Spares reading a file already known to be too large; the loop below enforces the cap on the
    // bytes that really arrive.
    if (info.st_size > 0 && static_cast<std::size_t>(info.st_size) > maxBytes) {
        return ReadFailure(Status::TooLarge, path, "larger than " + std::to_string(maxBytes) + " bytes");
    }
    // The size is read again as the bytes come: the file may grow after fstat.
    out.resize(maxBytes < 65536 ? maxBytes + 1 : static_cast<std::size_t>(info.st_size) + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == out.size()) {
            // One byte past the cap is enough to prove the file too large. With maxBytes 100 the
            // buffer holds 101: a 100-byte file ends with filled at 100 and passes, while a 101st
            // byte fills the buffer and stops the loop here.
            if (out.size() > maxBytes) break;
            out.resize(std::min(out.size() * 2, maxBytes + 1));
        }
        const ssize_t n = ::read(file.get(), out.data() + filled, out.size() - filled);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            out.clear();
            return ReadFailure(Status::Failed, path, std::strerror(error));
        }
        if (n == 0) break;
        filled += static_cast<std::size_t>(n);
    }
    if (filled > maxBytes) {
        out.clear();
        return ReadFailure(Status::TooLarge, path, "larger than " + std::to_string(maxBytes) + " bytes");
    }
    out.resize(filled);
    return {Status::Ok, {}, {}};
}

std::string FileSystem::WriteFileAtomically(const std::string& path, std::string_view bytes) {
    // Beside the target, because rename() cannot cross file systems.
    const std::string temp = path + ".tmp";
    constexpr int FLAGS = O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    FileDescriptor file(::open(temp.c_str(), FLAGS, 0600));
    // A symbolic link gives ELOOP, a directory EISDIR, a FIFO without a reader ENXIO. unlink()
    // does not remove a directory, hence the rmdir(), which takes only an empty one.
    if (file.get() < 0 && (errno == ELOOP || errno == EISDIR || errno == ENXIO || errno == EWOULDBLOCK)) {
        // Something that is not a plain file of ours stands at the temporary name: take it away
        // and make a fresh file (O_EXCL: nothing can be slipped in between).
        if (::unlink(temp.c_str()) != 0 && ::rmdir(temp.c_str()) != 0) {
            return Why("cannot replace", temp, std::strerror(errno));
        }
        file.Reset(::open(temp.c_str(), FLAGS | O_EXCL, 0600));
    }
    if (file.get() < 0) return Why("cannot open", temp, std::strerror(errno));
    struct stat info {};
    // A FIFO that has a reader opens without error, so the type is checked before any byte is
    // written.
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return Why("cannot write", temp, "not a regular file");
    }
    int error = WriteAll(file.get(), bytes);
    const int closeError = file.Close();
    // The first error wins; a failed close also keeps the old file in place.
    if (error == 0) error = closeError;
    if (error != 0) {
        ::unlink(temp.c_str());
        return Why("cannot write", temp, std::strerror(error));
    }
    // Replaces a symbolic link at path itself, not the file it points to.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = errno;
        ::unlink(temp.c_str());
        return Why("cannot replace", path, std::strerror(error));
    }
    return {};
}

// Also false when stat() fails, as for a missing file.
bool FileSystem::IsRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace engine
