#pragma once
// Encodes the record's field types into the save payload: fixed-width little-endian integers,
// bools as one byte 0 or 1, strings as a 32-bit byte count and the bytes, an optional string as a
// presence byte (0 none, 1 present) and then the string, lists as a 32-bit entry count and the
// entries, date-times as their signed 64-bit local milliseconds. Each value has exactly one
// encoding, so decoding a payload and encoding the result gives the same bytes back.
//
// A value that has no encoding (a string or list longer than the format can count) makes the
// writer fail; the first failure's message is kept and later writes are ignored.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/state/DateTime.h"

namespace tenfold {

class SaveWriter {
public:
    explicit SaveWriter(std::vector<std::uint8_t>& out) : _out(out) {}

    void Write(bool value);
    void Write(std::int32_t value);
    void Write(std::int64_t value);
    void Write(std::uint64_t value);
    void Write(const std::string& value);
    void Write(const std::optional<std::string>& value);
    void Write(DateTime value);
    void Write(const std::vector<bool>& list);
    void Write(const std::vector<std::optional<std::string>>& list);
    // Every other type has no encoding; this keeps a field of a new type from converting silently.
    template <typename T>
    void Write(const T&) = delete;

    void WriteU32(std::uint32_t value);
    void Fail(std::string message);
    // Prefixes the failure message with where it happened ("userName: ...").
    void Annotate(std::string_view where);

    bool Failed() const { return !_error.empty(); }
    const std::string& Error() const { return _error; }

private:
    void WriteCount(std::size_t count, std::string_view what);

    std::vector<std::uint8_t>& _out;
    std::string _error;
};

}  // namespace tenfold
