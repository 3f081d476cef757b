#pragma once
// Writes a record to its file in the app's data folder and reads it back.
//
// File: engine::Application::persistentDataPath() + "/saves/" + fileName + ".dat", framed as
// SaveFrame describes. A record type T provides SAVE_TYPE, Encode(SaveWriter&) and
// Decode(SaveReader&).
//
// Error routes:
//   - content that cannot be (de)serialized is logged ("Save file: Error: ..." /
//     "Read file: Error: ...") and handled here: a save then ends normally without touching the
//     file, a read returns no value;
//   - every other error (the folder or file cannot be made, opened, written or renamed; a file of
//     another record type) is returned to the caller as a FileError and not logged here, so the
//     caller decides. Nothing throws.
//
// A save encodes the whole record in memory, writes it to a temporary file beside the target and
// renames it over the target. A process killed at any moment therefore leaves the old record or
// the new one, never a mix; a stale temporary file is simply overwritten by the next save.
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

template <typename T>
struct ReadResult {
    std::optional<T> value;  // none when the content is not a record (already logged) or on error
    FileError error;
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
    // Reads at most SaveFrame::MAX_FILE_BYTES + 1 bytes of the file at path (enough to tell that a
    // longer file is no save file), allocating no more than that.
    static FileError ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& out);

    // Whether a save waits until the data has reached the disk (fsync of the file and the folder).
    // Off by default: see BinaryDataStream.cpp.
    static void SetSyncOnSave(bool sync);
    static bool SyncOnSave();

private:
    static FileError WriteFile(const std::string& fileName, const std::vector<std::uint8_t>& bytes);
    static void LogSaveError(const std::string& message);
    static void LogReadError(const std::string& message);
    static FileError FromException(const char* operation, const char* what);
};

template <typename T>
FileError BinaryDataStream::Save(const T& serializedObject, const std::string& fileName) {
    try {
        std::vector<std::uint8_t> bytes;
        SaveFrame::Begin(bytes);
        SaveWriter writer(bytes);
        serializedObject.Encode(writer);
        std::string message = writer.Error();
        if (message.empty()) SaveFrame::Finish(bytes, T::SAVE_TYPE, message);
        if (!message.empty()) {
            LogSaveError(message);
            return {};
        }
        return WriteFile(fileName, bytes);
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
ReadResult<T> BinaryDataStream::Read(const std::string& fileName) {
    ReadResult<T> result;
    try {
        std::vector<std::uint8_t> bytes;
        result.error = ReadFileBytes(FilePath(fileName), bytes);
        if (result.error) return result;
        DecodeResult<T> decoded = Decode<T>(bytes);
        switch (decoded.status) {
            case SaveFrame::Status::Ok: result.value = std::move(decoded.value); break;
            case SaveFrame::Status::Damaged: LogReadError(decoded.message); break;
            case SaveFrame::Status::OtherType: result.error.message = std::move(decoded.message); break;
        }
    } catch (const std::exception& e) {
        result.value.reset();
        result.error = FromException("read", e.what());
    }
    return result;
}

}  // namespace tenfold
