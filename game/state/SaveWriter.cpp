/*
 * Appends encoded values to the caller's byte vector, and every path to that vector passes a
 * Failed() check. Composite overloads write a count or presence byte first, then the content.
 * After a failure the vector stops growing but keeps the bytes appended before it, so a caller has
 * to test Failed() before using the result.
 */
#include "game/state/SaveWriter.h"

#include <limits>
#include <utility>

namespace tenfold {
namespace {

template <typename U>
void PutLittleEndian(std::vector<std::uint8_t>& out, U value) {
    // Shifting works on the value, not on memory, so the order is the same on any host: 0x01020304
    // gives 04 03 02 01.
    for (std::size_t i = 0; i < sizeof(U); ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

void SaveWriter::Write(bool value) {
    if (Failed()) return;
    _out.push_back(value ? 1 : 0);
}

void SaveWriter::Write(std::int32_t value) {
    if (Failed()) return;
    PutLittleEndian(_out, static_cast<std::uint32_t>(value));
}

void SaveWriter::Write(std::int64_t value) {
    if (Failed()) return;
    PutLittleEndian(_out, static_cast<std::uint64_t>(value));
}

void SaveWriter::Write(std::uint64_t value) {
    if (Failed()) return;
    PutLittleEndian(_out, value);
}

void SaveWriter::WriteU32(std::uint32_t value) {
    if (Failed()) return;
    PutLittleEndian(_out, value);
}

void SaveWriter::WriteCount(std::size_t count, std::string_view what) {
    if (count > std::numeric_limits<std::uint32_t>::max()) {
        Fail(std::string(what) + " is too long to be saved (" + std::to_string(count) + " entries)");
        return;
    }
    WriteU32(static_cast<std::uint32_t>(count));
}

void SaveWriter::Write(const std::string& value) {
    WriteCount(value.size(), "a string");
    // WriteCount may just have failed; without this check the bytes would follow with no count
    // before them.
    if (Failed()) return;
    _out.insert(_out.end(), value.begin(), value.end());
}

void SaveWriter::Write(const std::optional<std::string>& value) {
    // An empty string gives 01 00 00 00 00, no string just 00.
    Write(value.has_value());
    if (value) Write(*value);
}

void SaveWriter::Write(DateTime value) { Write(value.LocalMilliseconds()); }

void SaveWriter::Write(const std::vector<bool>& list) {
    WriteCount(list.size(), "a list");
    if (Failed()) return;
    for (bool entry : list) _out.push_back(entry ? 1 : 0);
}

void SaveWriter::Write(const std::vector<std::optional<std::string>>& list) {
    WriteCount(list.size(), "a list");
    for (const auto& entry : list) Write(entry);
}

void SaveWriter::Annotate(std::string_view where) {
    if (Failed()) _error = std::string(where) + ": " + _error;
}

void SaveWriter::Fail(std::string message) {
    // The text doubles as the failure flag, so message must not be empty.
    if (!Failed()) _error = std::move(message);
}

}  // namespace tenfold
