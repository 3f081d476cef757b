#include "game/state/BinaryDataStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "engine/Application.h"
#include "engine/Log.h"

namespace tenfold {
namespace {

// A save happens several times per move, synchronously on the main thread, so by default it does
// not wait for the disk: bench_save measures about 170 us per save without and about 520 us with
// fsync of the file and the folder on these machines, and phone flash is slower still. A killed or
// crashed process cannot tear the file either way: the rename is atomic and the page cache
// outlives the process. fsync only adds safety against power loss, and there ext4 already starts
// writing a file that is renamed over another one at the rename (most of those 170 us).
bool gSyncOnSave = false;

std::string ErrnoText(const char* what, const std::string& path, int error) {
    return std::string(what) + " " + path + ": " + std::strerror(error);
}

class Fd {
public:
    explicit Fd(int fd) : _fd(fd) {}
    ~Fd() { Close(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd& operator=(Fd&& other) noexcept {
        Close();
        _fd = std::exchange(other._fd, -1);
        return *this;
    }
    int get() const { return _fd; }
    // The error of close() matters for a written file: some file systems report write errors there.
    int Close() {
        if (_fd < 0) return 0;
        const int rc = ::close(_fd);
        _fd = -1;
        return rc == 0 ? 0 : errno;
    }

private:
    int _fd;
};

int WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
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

int SyncFolder(const std::string& folder) {
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) return errno;
    if (::fsync(dir.get()) != 0) return errno;
    return dir.Close();
}

}  // namespace

void BinaryDataStream::SetSyncOnSave(bool sync) { gSyncOnSave = sync; }
bool BinaryDataStream::SyncOnSave() { return gSyncOnSave; }

std::string BinaryDataStream::FolderPath() { return engine::Application::persistentDataPath() + "/saves/"; }

std::string BinaryDataStream::FilePath(const std::string& fileName) { return FolderPath() + fileName + ".dat"; }

bool BinaryDataStream::Exist(const std::string& fileName) {
    std::error_code ec;
    return std::filesystem::is_regular_file(FilePath(fileName), ec);
}

FileError BinaryDataStream::WriteFile(const std::string& fileName, const std::vector<std::uint8_t>& bytes) {
    const std::string folder = FolderPath();
    const std::string target = FilePath(fileName);
    const std::string temp = target + ".tmp";
    constexpr int FLAGS = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
    // The folder is made only when the file cannot be opened without it, which keeps a stat off
    // the common path.
    Fd file(::open(temp.c_str(), FLAGS, 0600));
    if (file.get() < 0 && errno == ENOENT) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) return {"cannot create " + folder + ": " + ec.message()};
        file = Fd(::open(temp.c_str(), FLAGS, 0600));
    }
    if (file.get() < 0) return {ErrnoText("cannot open", temp, errno)};

    int error = WriteAll(file.get(), bytes.data(), bytes.size());
    if (error == 0 && gSyncOnSave && ::fsync(file.get()) != 0) error = errno;
    const int closeError = file.Close();
    if (error == 0) error = closeError;
    if (error != 0) {
        ::unlink(temp.c_str());
        return {ErrnoText("cannot write", temp, error)};
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        error = errno;
        ::unlink(temp.c_str());
        return {ErrnoText("cannot replace", target, error)};
    }
    if (gSyncOnSave) {
        // The new name is durable only once the folder's entry has reached the disk.
        error = SyncFolder(folder);
        if (error != 0) return {ErrnoText("cannot sync", folder, error)};
    }
    return {};
}

FileError BinaryDataStream::ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& out) {
    out.clear();
    Fd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) return {ErrnoText("cannot open", path, errno)};
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) return {ErrnoText("cannot read", path, errno)};
    if (!S_ISREG(info.st_mode)) return {"cannot read " + path + ": not a regular file"};

    const auto limit = static_cast<std::size_t>(
        std::min<std::int64_t>(std::max<std::int64_t>(info.st_size, 0), SaveFrame::MAX_FILE_BYTES + 1));
    out.resize(limit);
    std::size_t filled = 0;
    while (filled < limit) {
        const ssize_t n = ::read(file.get(), out.data() + filled, limit - filled);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            out.clear();
            return {ErrnoText("cannot read", path, error)};
        }
        if (n == 0) break;  // the file shrank since fstat: what was read is judged as it is
        filled += static_cast<std::size_t>(n);
    }
    out.resize(filled);
    return {};
}

void BinaryDataStream::LogSaveError(const std::string& message) { engine::Log::Error("Save file: Error: " + message); }

void BinaryDataStream::LogReadError(const std::string& message) { engine::Log::Error("Read file: Error: " + message); }

FileError BinaryDataStream::FromException(const char* operation, const char* what) {
    return {std::string("cannot ") + operation + " the record: " + what};
}

}  // namespace tenfold
