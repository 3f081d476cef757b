#include "game/state/BinaryDataStream.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/Application.h"
#include "engine/FileDescriptor.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "game/state/DateTime.h"

namespace tenfold {
namespace {

namespace fs = std::filesystem;

// A save happens several times per move, synchronously on the main thread, so by default it does
// not wait for the disk. A killed or crashed process cannot tear the record either way: the slot
// that is written is never the one holding the newest whole record, and the page cache outlives
// the process. Waiting only adds safety against power loss, at about ten times the cost of a save
// (bench_save measures both).
bool gSyncOnSave = false;

std::string ErrnoText(const char* what, const std::string& path, int error) {
    return std::string(what) + " " + path + ": " + std::strerror(error);
}

int WriteAllAt(int fd, std::span<const std::uint8_t> bytes, off_t at) {
    while (!bytes.empty()) {
        const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), at);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return EIO;
        bytes = bytes.subspan(static_cast<std::size_t>(n));
        at += n;
    }
    return 0;
}

// Fills `bytes` from the start of the file; a file that is shorter than that leaves the rest 0.
int ReadAllAt(int fd, std::span<std::uint8_t> bytes) {
    off_t at = 0;
    while (!bytes.empty()) {
        const ssize_t n = ::pread(fd, bytes.data(), bytes.size(), at);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) break;
        bytes = bytes.subspan(static_cast<std::size_t>(n));
        at += n;
    }
    return 0;
}

int SyncPath(const std::string& path, int flags) {
    engine::FileDescriptor fd(::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) return errno;
    if (::fsync(fd.get()) != 0) return errno;
    return fd.Close();
}

// Makes the whole file anew (two slots, the frame in slot 0) and renames it over the old one.
FileError WriteNewFile(const std::string& path, std::vector<std::uint8_t>& frame, std::uint32_t typeTag,
                       std::uint64_t sequence) {
    SaveFrame::Finish(frame, typeTag, sequence);
    const std::vector<std::uint8_t> file = SaveFrame::NewFile(frame);
    const std::string folder = BinaryDataStream::FolderPath();
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec) return {"cannot create " + folder + ": " + ec.message()};
    }
    const std::string error = engine::FileSystem::WriteFileAtomically(
        path, std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
    if (!error.empty()) return {error};
    if (gSyncOnSave) {
        // The new name is durable only once the folder's entry has reached the disk too.
        int syncError = SyncPath(path, O_RDONLY);
        if (syncError == 0) syncError = SyncPath(folder, O_RDONLY | O_DIRECTORY);
        if (syncError != 0) return {ErrnoText("cannot sync", path, syncError)};
    }
    return {};
}

std::string AsideStamp(DateTime when) {
    const engine::LocalTime t = when.ToFields();
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d.%03d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second, t.millisecond);
    return text;
}

bool Taken(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

// Removes the oldest files set aside beyond `keep`. Their names sort by the time they were set aside.
void PruneAside(const std::string& folder, const std::string& prefix, std::size_t keep) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(prefix) && name.ends_with(".dat")) names.push_back(name);
    }
    if (names.size() <= keep) return;
    std::sort(names.begin(), names.end());
    for (std::size_t i = 0; i + keep < names.size(); ++i) ::unlink((folder + names[i]).c_str());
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

FileError BinaryDataStream::WriteFrame(const std::string& fileName, std::vector<std::uint8_t>& frame,
                                       std::uint32_t typeTag) {
    const std::string path = FilePath(fileName);
    // O_NOFOLLOW: a link planted at the file's place is never written through. O_NONBLOCK: a FIFO
    // there cannot stall the game; it is refused below like anything that is not a regular file.
    engine::FileDescriptor file(::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        const int error = errno;
        if (error == ENOENT) return WriteNewFile(path, frame, typeTag, 1);
        if (error == ELOOP) return {"cannot write " + path + ": it is a symbolic link, which a save never follows"};
        return {ErrnoText("cannot open", path, error)};
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) return {ErrnoText("cannot write", path, errno)};
    if (!S_ISREG(info.st_mode)) return {"cannot write " + path + ": not a regular file"};

    // The file itself says which slot holds the newest whole record, so nothing is cached between
    // saves and no stale belief can make a save overwrite the only whole record.
    SaveFrame::Layout layout;
    if (info.st_size >= 0 && static_cast<std::uint64_t>(info.st_size) <= SaveFrame::MAX_FILE_BYTES) {
        std::vector<std::uint8_t> current(static_cast<std::size_t>(info.st_size));
        if (const int error = ReadAllAt(file.get(), current); error != 0)
            return {ErrnoText("cannot read", path, error)};
        layout = SaveFrame::Inspect(current);
    }
    const bool continues = layout.newest >= 0 && layout.newestSequence < SaveFrame::MAX_SEQUENCE;
    const std::uint64_t sequence = continues ? layout.newestSequence + 1 : 1;
    if (!layout.twoSlots || !continues || frame.size() > layout.slotBytes) {
        file.Close();
        return WriteNewFile(path, frame, typeTag, sequence);
    }

    SaveFrame::Finish(frame, typeTag, sequence);
    const auto at = static_cast<off_t>(layout.slotBytes * static_cast<std::size_t>(1 - layout.newest));
    int error = WriteAllAt(file.get(), frame, at);
    if (error == 0 && gSyncOnSave && ::fdatasync(file.get()) != 0) error = errno;
    const int closeError = file.Close();
    if (error == 0) error = closeError;
    if (error != 0) return {ErrnoText("cannot write", path, error)};
    return {};
}

ReadStatus BinaryDataStream::ReadFileBytes(const std::string& path, bool followSymlink, std::string& out,
                                           FileError& error) {
    const engine::FileSystem::ReadResult read =
        engine::FileSystem::ReadRegularFile(path, SaveFrame::MAX_FILE_BYTES, out, followSymlink);
    error.message = read.message;
    switch (read.status) {
        case engine::FileSystem::Status::Ok: return ReadStatus::Ok;
        case engine::FileSystem::Status::Missing: return ReadStatus::Missing;
        case engine::FileSystem::Status::TooLarge:
            error.message = "the file is larger than any save file (more than " +
                            std::to_string(SaveFrame::MAX_FILE_BYTES) + " bytes)";
            return ReadStatus::Damaged;
        case engine::FileSystem::Status::NotRegular:
        case engine::FileSystem::Status::Failed: break;
    }
    // Nothing at all at the place (a missing or non-folder parent included) is no file; anything
    // that is there but cannot be read is left alone.
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR)) return ReadStatus::Missing;
    return ReadStatus::Unreadable;
}

FileError BinaryDataStream::SetAside(const std::string& fileName, std::string& movedTo) {
    const std::string from = FilePath(fileName);
    const std::string prefix = fileName + ".damaged-";
    DateTime when = DateTime::Now();
    std::string to = FolderPath() + prefix + AsideStamp(when) + ".dat";
    for (int attempt = 0; Taken(to); ++attempt) {
        if (attempt == 1000) return {"cannot move " + from + " aside: every name for it is taken"};
        when = when.AddMilliseconds(1);
        to = FolderPath() + prefix + AsideStamp(when) + ".dat";
    }
    if (::rename(from.c_str(), to.c_str()) != 0) return {ErrnoText("cannot move aside", from, errno)};
    movedTo = to;
    PruneAside(FolderPath(), prefix, KEPT_ASIDE);
    return {};
}

void BinaryDataStream::LogSaveError(const std::string& message) { engine::Log::Error("Save file: Error: " + message); }

void BinaryDataStream::LogReadError(const std::string& message) { engine::Log::Error("Read file: Error: " + message); }

FileError BinaryDataStream::FromException(const char* operation, const char* what) {
    return {std::string("cannot ") + operation + " the record: " + what};
}

}  // namespace tenfold
