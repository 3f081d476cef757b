#pragma once
// Decodes what SaveWriter encodes, from a byte range it does not own. Every count and length is
// checked against the bytes that remain before anything is allocated, so a payload of n bytes
// never makes the reader allocate more than about n bytes, whatever it claims.
//
// The first malformed value makes the reader fail; its message is kept, later reads return
// default values and change nothing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/state/DateTime.h"

namespace tenfold {

class SaveReader {
public:
    explicit SaveReader(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

    void Read(bool& value);
    void Read(std::int32_t& value);
    void Read(std::int64_t& value);
    void Read(std::uint64_t& value);
    void Read(std::string& value);
    void Read(std::optional<std::string>& value);
    // Rejects values outside [DateTime::MinValue, MaxValue], which no writer produces.
    void Read(DateTime& value);
    // A list whose entry count is outside [minCount, maxCount] is malformed.
    void Read(std::vector<bool>& list, std::size_t minCount, std::size_t maxCount);
    void Read(std::vector<std::optional<std::string>>& list, std::size_t minCount, std::size_t maxCount);
    template <typename T>
    void Read(T&) = delete;

    std::uint32_t ReadU32();
    void Fail(std::string message);
    // Prefixes the failure message with where it happened ("userName: ...").
    void Annotate(std::string_view where);

    bool Failed() const { return !_error.empty(); }
    const std::string& Error() const { return _error; }
    std::size_t Remaining() const { return _bytes.size() - _offset; }
    std::size_t Offset() const { return _offset; }

private:
    bool Take(std::size_t count, const char* what);
    std::uint64_t TakeLittleEndian(std::size_t width, const char* what);
    bool ReadCount(std::size_t& count, std::size_t minCount, std::size_t maxCount, std::size_t minEntryBytes);

    std::span<const std::uint8_t> _bytes;
    std::size_t _offset = 0;
    std::string _error;
};

}  // namespace tenfold
