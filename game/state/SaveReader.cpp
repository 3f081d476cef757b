/*
 * Decodes values one after another from a byte range, moving a shared offset forward and
 * remembering the first error. Fixed-width reads go through TakeLittleEndian, which asks Take
 * whether enough bytes remain; strings and lists read a count first and check it against the rest.
 * The low-level reads return 0 on failure, so callers test Failed() before using a result. A
 * target is assigned only after its value has been read and checked in full, so a failed read
 * leaves it as it was.
 */
#include "game/state/SaveReader.h"

#include <utility>

namespace tenfold {

// Calls stack outwards: annotating with an inner name and then an outer one gives "outer: inner:
// message". Without a failure it does nothing.
void SaveReader::Annotate(std::string_view where) {
    if (Failed()) _error = std::string(where) + ": " + _error;
}

void SaveReader::Fail(std::string message) {
    // Later failures are mostly consequences of the first, so they do not replace its message. The
    // message must not be empty, as Failed() tests just that.
    if (!Failed()) _error = std::move(message);
}

// Only checks; the caller advances the offset, so after a failure it still points at the value
// that was cut short.
bool SaveReader::Take(std::size_t count, const char* what) {
    if (Failed()) return false;
    if (count > Remaining()) {
        Fail(std::string("the data ends inside ") + what + " at byte " + std::to_string(_offset));
        return false;
    }
    return true;
}

std::uint64_t SaveReader::TakeLittleEndian(std::size_t width, const char* what) {
    if (!Take(width, what)) return 0;
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i) value |= std::uint64_t{_bytes[_offset + i]} << (8 * i);
    _offset += width;
    return value;
}

std::uint32_t SaveReader::ReadU32() { return static_cast<std::uint32_t>(TakeLittleEndian(4, "a count")); }

void SaveReader::Read(bool& value) {
    const std::size_t at = _offset;
    const std::uint64_t byte = TakeLittleEndian(1, "a bool");
    if (Failed()) return;
    if (byte > 1) {
        Fail("invalid bool value " + std::to_string(byte) + " at byte " + std::to_string(at));
        return;
    }
    value = byte == 1;
}

void SaveReader::Read(std::int32_t& value) {
    const auto raw = static_cast<std::uint32_t>(TakeLittleEndian(4, "a 32-bit integer"));
    // Going through the unsigned type keeps the bit pattern: four bytes of FF become -1.
    if (!Failed()) value = static_cast<std::int32_t>(raw);
}

void SaveReader::Read(std::int64_t& value) {
    const std::uint64_t raw = TakeLittleEndian(8, "a 64-bit integer");
    if (!Failed()) value = static_cast<std::int64_t>(raw);
}

void SaveReader::Read(std::uint64_t& value) {
    const std::uint64_t raw = TakeLittleEndian(8, "a 64-bit integer");
    if (!Failed()) value = raw;
}

void SaveReader::Read(std::string& value) {
    const std::size_t at = _offset;
    const std::size_t length = ReadU32();
    if (Failed()) return;
    // The length is compared with what remains rather than added to the offset, so a huge claim
    // cannot overflow the check.
    if (length > Remaining()) {
        Fail("a string at byte " + std::to_string(at) + " claims " + std::to_string(length) + " bytes but only " +
             std::to_string(Remaining()) + " remain");
        return;
    }
    value.assign(reinterpret_cast<const char*>(_bytes.data() + _offset), length);
    _offset += length;
}

// A flag byte comes before the text, which keeps an absent string (00) distinct from a present but
// empty one (01 and a zero length).
void SaveReader::Read(std::optional<std::string>& value) {
    bool present = false;
    Read(present);
    if (Failed()) return;
    if (!present) {
        value.reset();
        return;
    }
    std::string text;
    Read(text);
    if (!Failed()) value = std::move(text);
}

void SaveReader::Read(DateTime& value) {
    const std::size_t at = _offset;
    std::int64_t ms = 0;
    Read(ms);
    if (Failed()) return;
    if (ms < DateTime::MinValue().LocalMilliseconds() || ms > DateTime::MaxValue().LocalMilliseconds()) {
        Fail("a date at byte " + std::to_string(at) + " is outside the calendar");
        return;
    }
    value = DateTime::FromLocalMilliseconds(ms);
}

bool SaveReader::ReadCount(std::size_t& count, std::size_t minCount, std::size_t maxCount, std::size_t minEntryBytes) {
    const std::size_t at = _offset;
    count = ReadU32();
    if (Failed()) return false;
    if (count < minCount || count > maxCount) {
        Fail("a list at byte " + std::to_string(at) + " has " + std::to_string(count) + " entries, expected " +
             (minCount == maxCount ? std::to_string(minCount)
                                   : std::to_string(minCount) + " to " + std::to_string(maxCount)));
        return false;
    }
    // Dividing avoids the overflow that count * minEntryBytes could have; minEntryBytes must not
    // be 0. With 12 bytes left and one byte per entry, a count of 13 is refused.
    if (count > Remaining() / minEntryBytes) {
        Fail("a list at byte " + std::to_string(at) + " claims " + std::to_string(count) + " entries but only " +
             std::to_string(Remaining()) + " bytes remain");
        return false;
    }
    return true;
}

void SaveReader::Read(std::vector<bool>& list, std::size_t minCount, std::size_t maxCount) {
    std::size_t count = 0;
    if (!ReadCount(count, minCount, maxCount, 1)) return;
    std::vector<bool> entries;
    // Reserving up front is affordable here: ReadCount has bounded the count by the remaining
    // bytes, and a bool takes a full byte in the data.
    entries.reserve(count);
    for (std::size_t i = 0; i < count && !Failed(); ++i) {
        bool entry = false;
        Read(entry);
        entries.push_back(entry);
    }
    if (!Failed()) list = std::move(entries);
}

void SaveReader::Read(std::vector<std::optional<std::string>>& list, std::size_t minCount, std::size_t maxCount) {
    std::size_t count = 0;
    // The smallest entry is an absent string, a single flag byte. Longer entries are checked as
    // they are read.
    if (!ReadCount(count, minCount, maxCount, 1)) return;
    // Entries are grown one by one: an entry takes one byte in the file but far more in memory,
    // so only the entries actually present may cost memory.
    std::vector<std::optional<std::string>> entries;
    for (std::size_t i = 0; i < count && !Failed(); ++i) {
        std::optional<std::string> entry;
        Read(entry);
        entries.push_back(std::move(entry));
    }
    // The list is replaced as a whole or not at all; entries decoded before a failure are dropped.
    if (!Failed()) list = std::move(entries);
}

}  // namespace tenfold
