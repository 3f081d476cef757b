#include "game/state/SaveFrame.h"

#include <array>

namespace tenfold {
namespace {

constexpr std::array<std::uint8_t, 4> MAGIC = {'T', 'F', 'S', 'V'};

constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}
constexpr std::array<std::uint32_t, 256> CRC_TABLE = MakeCrcTable();

void PutU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t GetU32(std::span<const std::uint8_t> bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value |= std::uint32_t{bytes[at + i]} << (8 * i);
    return value;
}

std::uint32_t FrameCrc(std::span<const std::uint8_t> file) {
    return SaveFrame::Crc32(file.subspan(SaveFrame::HEADER_BYTES), SaveFrame::Crc32(file.first(16)));
}

}  // namespace

std::uint32_t SaveFrame::Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
    crc = ~crc;
    for (std::uint8_t b : bytes) crc = CRC_TABLE[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void SaveFrame::Begin(std::vector<std::uint8_t>& out) { out.assign(HEADER_BYTES, 0); }

bool SaveFrame::Finish(std::vector<std::uint8_t>& out, std::uint32_t typeTag, std::string& message) {
    if (out.size() > MAX_FILE_BYTES) {
        message = "the record needs " + std::to_string(out.size()) + " bytes, more than a save file may hold (" +
                  std::to_string(MAX_FILE_BYTES) + ")";
        return false;
    }
    for (std::size_t i = 0; i < MAGIC.size(); ++i) out[i] = MAGIC[i];
    PutU32(out, 4, FORMAT_VERSION);
    PutU32(out, 8, typeTag);
    PutU32(out, 12, static_cast<std::uint32_t>(out.size() - HEADER_BYTES));
    PutU32(out, 16, FrameCrc(out));
    return true;
}

SaveFrame::Unwrapped SaveFrame::Unwrap(std::span<const std::uint8_t> file, std::uint32_t typeTag) {
    Unwrapped result;
    if (file.size() > MAX_FILE_BYTES) {
        result.message = "the file is larger than any save file (more than " + std::to_string(MAX_FILE_BYTES) +
                         " bytes)";
        return result;
    }
    if (file.size() < HEADER_BYTES) {
        result.message = "the file is too short to be a save file (" + std::to_string(file.size()) + " bytes)";
        return result;
    }
    for (std::size_t i = 0; i < MAGIC.size(); ++i) {
        if (file[i] != MAGIC[i]) {
            result.message = "the file is not a save file (wrong magic)";
            return result;
        }
    }
    const std::uint32_t version = GetU32(file, 4);
    if (version != FORMAT_VERSION) {
        result.message = "unsupported save format version " + std::to_string(version);
        return result;
    }
    const std::uint32_t length = GetU32(file, 12);
    if (length != file.size() - HEADER_BYTES) {
        result.message = "the payload length " + std::to_string(length) + " does not match the file (" +
                         std::to_string(file.size() - HEADER_BYTES) + " bytes after the header)";
        return result;
    }
    if (GetU32(file, 16) != FrameCrc(file)) {
        result.message = "checksum mismatch";
        return result;
    }
    if (GetU32(file, 8) != typeTag) {
        result.status = Status::OtherType;
        result.message = "the file holds a record of another type (tag " + std::to_string(GetU32(file, 8)) + ")";
        return result;
    }
    result.status = Status::Ok;
    result.payload = file.subspan(HEADER_BYTES);
    return result;
}

}  // namespace tenfold
