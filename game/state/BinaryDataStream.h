#pragma once
// Writes a record to its file in the app's data folder and reads it back.
//
// File: engine::Application::persistentDataPath() + "/saves/" + fileName + ".dat", laid out as
// SaveFrame describes. A record type T provides SAVE_TYPE, Encode(SaveWriter&) and
// Decode(SaveReader&).
//
// Error routes:
//   - content that cannot be (de)serialized is logged ("Save file: Error: ..." /
//     "Read file: Error: ...") and handled here: a save then ends normally without touching the
//     file, a read returns no value with status Damaged;
//   - every other error (the folder or file cannot be made, opened or written; the file is not a
//     regular file; a file of another record type) is returned to the caller with its status and
//     message and not logged here, so the caller decides. Nothing throws.
//
// A save encodes the whole record in memory, then writes it in place into the slot of the file
// that does not hold the newest whole record: one small write, no new file, no rename. A process
// killed at any moment therefore leaves the old record or the new one, never a mix. Only when there
// is no two-slot file yet (first save, a version-1 file, a damaged file, a record that outgrew its
// slot) is the whole file made anew beside the target and renamed over it.
//
// Neither reading nor writing follows a symbolic link at the file's place, and only a regular file
// is read or written; opening never blocks.
#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "game/state/SaveFrame.h"
#include "game/state/SaveReader.h"
#include "game/state/SaveWriter.h"

namespace tenfold {

struct FileError {
    std::string message;  // empty: no error
    explicit operator bool() const { return !message.empty(); }
};

// How a read ended.
//   Missing:    there is no file (nor a folder for it);
//   Unreadable: something is at the file's place but cannot be read as a file (permission, a
//               folder, a special file, a symbolic link, an I/O error): it must be left alone;
//   Damaged:    a file whose content is not a record (already logged);
//   OtherType:  an intact file that holds a record of another type.
enum class ReadStatus { Ok, Missing, Unreadable, Damaged, OtherType };

template <typename T>
struct ReadResult {
    std::optional<T> value;  // set when Ok
    ReadStatus status = ReadStatus::Missing;
    FileError error;  // why, for Missing, Unreadable and OtherType
};

// Outcome of decoding a whole file held in memory. Nothing is logged.
template <typename T>
struct DecodeResult {
    std::optional<T> value;
    SaveFrame::Status status = SaveFrame::Status::Damaged;
    std::string message;  // why there is no value
};

class BinaryDataStream {
public:
    // Files set aside by SetAside that are kept; older ones are removed.
    static constexpr std::size_t KEPT_ASIDE = 5;

    BinaryDataStream() = delete;

    template <typename T>
    [[nodiscard]] static FileError Save(const T& serializedObject, const std::string& fileName);
    template <typename T>
    [[nodiscard]] static ReadResult<T> Read(const std::string& fileName);
    // True when the file of fileName exists and is a regular file.
    static bool Exist(const std::string& fileName);

    static std::string FolderPath();
    static std::string FilePath(const std::string& fileName);

    template <typename T>
    static DecodeResult<T> Decode(std::span<const std::uint8_t> file);
    template <typename T>
    static DecodeResult<T> Decode(const std::string& file);
    // Reads the file at path whole, at most SaveFrame::MAX_FILE_BYTES: Ok, Missing, Unreadable,
    // or Damaged (larger than any save file; logged). Never blocks, reads only a regular file.
    static ReadStatus ReadFileBytes(const std::string& path, bool followSymlink, std::string& out, FileError& error);

    // Moves the file of fileName out of the way, within its folder, to
    // fileName + ".damaged-YYYYMMDD-HHMMSS.mmm.dat" (local time of the wall clock), and removes the
    // oldest of those beyond KEPT_ASIDE. movedTo is the new path.
    [[nodiscard]] static FileError SetAside(const std::string& fileName, std::string& movedTo);

    // Whether a save waits until the data has reached the disk (fdatasync of the file, and of the
    // folder when the file is made anew). Off by default: see BinaryDataStream.cpp.
    static void SetSyncOnSave(bool sync);
    static bool SyncOnSave();

private:
    static FileError WriteFrame(const std::string& fileName, std::vector<std::uint8_t>& frame, std::uint32_t typeTag);
    static void LogSaveError(const std::string& message);
    static void LogReadError(const std::string& message);
    static FileError FromException(const char* operation, const char* what);
};

template <typename T>
FileError BinaryDataStream::Save(const T& serializedObject, const std::string& fileName) {
    try {
        std::vector<std::uint8_t> frame;
        SaveFrame::Begin(frame);
        SaveWriter writer(frame);
        serializedObject.Encode(writer);
        std::string message = writer.Error();
        if (message.empty()) SaveFrame::Fits(frame.size(), message);
        if (!message.empty()) {
            LogSaveError(message);
            return {};
        }
        return WriteFrame(fileName, frame, T::SAVE_TYPE);
    } catch (const std::exception& e) {
        return FromException("save", e.what());
    }
}

template <typename T>
DecodeResult<T> BinaryDataStream::Decode(std::span<const std::uint8_t> file) {
    DecodeResult<T> result;
    SaveFrame::Unwrapped frame = SaveFrame::Unwrap(file, T::SAVE_TYPE);
    result.status = frame.status;
    if (frame.status != SaveFrame::Status::Ok) {
        result.message = std::move(frame.message);
        return result;
    }
    SaveReader reader(frame.payload);
    result.value = T::Decode(reader);
    if (!result.value) {
        result.status = SaveFrame::Status::Damaged;
        result.message = reader.Error();
    }
    return result;
}

template <typename T>
DecodeResult<T> BinaryDataStream::Decode(const std::string& file) {
    return Decode<T>(std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()));
}

template <typename T>
ReadResult<T> BinaryDataStream::Read(const std::string& fileName) {
    ReadResult<T> result;
    try {
        std::string bytes;
        result.status = ReadFileBytes(FilePath(fileName), false, bytes, result.error);
        if (result.status == ReadStatus::Damaged) {
            LogReadError(result.error.message);
            result.error = {};
        }
        if (result.status != ReadStatus::Ok) return result;
        DecodeResult<T> decoded = Decode<T>(bytes);
        switch (decoded.status) {
            case SaveFrame::Status::Ok: result.value = std::move(decoded.value); break;
            case SaveFrame::Status::Damaged:
                result.status = ReadStatus::Damaged;
                LogReadError(decoded.message);
                break;
            case SaveFrame::Status::OtherType:
                result.status = ReadStatus::OtherType;
                result.error.message = std::move(decoded.message);
                break;
        }
    } catch (const std::exception& e) {
        result.value.reset();
        result.status = ReadStatus::Unreadable;
        result.error = FromException("read", e.what());
    }
    return result;
}

}  // namespace tenfold
