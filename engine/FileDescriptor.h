#pragma once
// Owns an open POSIX file descriptor and closes it when it goes, so no early return leaks one.
#include <cerrno>

#include <unistd.h>

namespace engine {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return _fd; }
    // Closes the one held, then holds fd.
    void Reset(int fd) {
        Close();
        _fd = fd;
    }
    // Gives up ownership: the caller closes the descriptor returned.
    int Release() {
        const int fd = _fd;
        _fd = -1;
        return fd;
    }
    // 0 or the errno of close(): it matters for a written file, as some file systems report
    // write errors only there.
    int Close() {
        if (_fd < 0) return 0;
        const int rc = ::close(_fd);
        _fd = -1;
        return rc == 0 ? 0 : errno;
    }

private:
    int _fd;
};

}  // namespace engine
