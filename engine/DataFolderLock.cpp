/*
 * Takes the lock in steps: open or create the file, check that it is a regular one, lock it
 * without waiting, write the process id. The descriptor moves into _file only at the end, so a
 * failed attempt leaves the object holding nothing.
 */
#include "engine/DataFolderLock.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

bool DataFolderLock::Acquire(const std::string& folder, std::string& why) {
    if (_file.get() >= 0) return true;
    const std::string path = folder + "/" + FILE_NAME;
    // O_NOFOLLOW refuses a symbolic link as the lock file, O_NONBLOCK keeps the open from hanging
    // on a FIFO, and O_CLOEXEC keeps a program started by exec from inheriting the lock.
    constexpr int FLAGS = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    FileDescriptor file(::open(path.c_str(), O_RDWR | O_CREAT | FLAGS, 0600));
    if (file.get() < 0 && (errno == EROFS || errno == EACCES || errno == EPERM)) {
        // A folder the game may not write to still starts (play goes on without saving): a lock
        // file already there is honoured, read-only; without one there is nothing to lock.
        file.Reset(::open(path.c_str(), O_RDONLY | FLAGS));
        if (file.get() < 0 && errno == ENOENT) return true;
    }
    const int fd = file.get();
    if (fd < 0) {
        why = "cannot lock the data folder: " + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        why = "cannot lock the data folder: " + path + " is not a regular file";
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because pread may overwrite errno.
        const int error = errno;
        char holder[24] = {};
        const ssize_t n = ::pread(fd, holder, sizeof holder - 1, 0);
        if (error != EWOULDBLOCK) {
            why = "cannot lock the data folder: " + path + ": " + std::strerror(error);
            return false;
        }
        std::string pid = n > 0 ? std::string(holder, static_cast<std::size_t>(n)) : std::string();
        while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
        why =
            "the data folder " + folder + " is in use by another game" + (pid.empty() ? "" : " (process " + pid + ")");
        return false;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied first, or a short id would leave the tail of a longer one behind it. On the
    // read-only descriptor this fails and the lock is held without an id.
    if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
    _file.Reset(file.Release());
    return true;
}

}  // namespace engine
