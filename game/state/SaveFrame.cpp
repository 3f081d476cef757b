/*
 * Wraps a record's payload in a checksummed header and later finds the newest intact record in a
 * file's bytes. To save, Begin reserves the header, the payload is appended, Finish fills the
 * header in, and NewFile lays the frame out as a fresh file. To load, Unwrap tells the two formats
 * apart and returns a view of the payload; Inspect reports the slots to a writer. For two-slot
 * files both rely on CheckSlots, so they agree on which slot is newest. The functions work on
 * bytes in memory and keep no state between calls.
 */
#include "game/state/SaveFrame.h"

#include <algorithm>
#include <array>

namespace tenfold {
namespace {

constexpr std::array<std::uint8_t, 4> MAGIC = {'T', 'F', 'S', 'V'};
// Offsets in a slot header (the single-frame header shares the first three).
constexpr std::size_t VERSION_AT = 4;
constexpr std::size_t TYPE_AT = 8;
constexpr std::size_t LENGTH_AT = 12;
constexpr std::size_t SEQUENCE_AT = 16;
constexpr std::size_t CRC_AT = 24;
// In a single frame the checksum sits where a slot has its sequence number, so it covers 16 header
// bytes instead of 24.
constexpr std::size_t SINGLE_CRC_AT = 16;

// An entry is one byte value after eight steps of the reflected CRC-32 polynomial, which lets
// Crc32 advance a whole byte per lookup.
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

template <typename U>
void PutLittleEndian(std::span<std::uint8_t> out, std::size_t at, U value) {
    for (std::size_t i = 0; i < sizeof(U); ++i) out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

template <typename U>
U GetLittleEndian(std::span<const std::uint8_t> bytes, std::size_t at) {
    U value = 0;
    // The byte is widened to U before the shift: left as an int, it could not be shifted by the 32
    // to 56 bits that the upper half of a 64-bit value needs.
    for (std::size_t i = 0; i < sizeof(U); ++i) value |= static_cast<U>(U{bytes[at + i]} << (8 * i));
    return value;
}

bool HasMagic(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= MAGIC.size() && std::equal(MAGIC.begin(), MAGIC.end(), bytes.begin());
}

bool IsSingleFrame(std::span<const std::uint8_t> file) {
    return file.size() >= 8 && HasMagic(file) &&
           GetLittleEndian<std::uint32_t>(file, VERSION_AT) == SaveFrame::SINGLE_FRAME_VERSION;
}

// One slot of a two-slot file, checked.
struct Slot {
    bool whole = false;
    std::uint32_t type = 0;
    std::uint64_t sequence = 0;
    std::span<const std::uint8_t> payload;
    std::string why;  // when not whole
};

Slot CheckSlot(std::span<const std::uint8_t> slot) {
    Slot result;
    if (!HasMagic(slot)) {
        result.why = "wrong magic";
        return result;
    }
    const auto version = GetLittleEndian<std::uint32_t>(slot, VERSION_AT);
    if (version != SaveFrame::FORMAT_VERSION) {
        result.why = "unsupported save format version " + std::to_string(version);
        return result;
    }
    const auto length = GetLittleEndian<std::uint32_t>(slot, LENGTH_AT);
    // The length is not yet covered by a verified checksum, so it is bounded before it cuts out
    // the payload. The subtraction cannot wrap because HasTwoSlotShape demands slots of at least
    // HEADER_BYTES. A 1024-byte slot holds up to 996 payload bytes.
    if (length > slot.size() - SaveFrame::HEADER_BYTES) {
        result.why = "the payload length " + std::to_string(length) + " does not fit the slot of " +
                     std::to_string(slot.size()) + " bytes";
        return result;
    }
    const auto payload = slot.subspan(SaveFrame::HEADER_BYTES, length);
    if (GetLittleEndian<std::uint32_t>(slot, CRC_AT) !=
        SaveFrame::Crc32(payload, SaveFrame::Crc32(slot.first(CRC_AT)))) {
        result.why = "checksum mismatch";
        return result;
    }
    result.whole = true;
    result.type = GetLittleEndian<std::uint32_t>(slot, TYPE_AT);
    result.sequence = GetLittleEndian<std::uint64_t>(slot, SEQUENCE_AT);
    result.payload = payload;
    return result;
}

// Both slots of a file that has the two-slot shape; newest is -1 when neither is whole.
struct Slots {
    std::array<Slot, 2> slot;
    int newest = -1;
};

Slots CheckSlots(std::span<const std::uint8_t> file) {
    Slots result;
    const std::size_t slotBytes = file.size() / 2;
    for (int i = 0; i < 2; ++i) {
        Slot& s = result.slot[static_cast<std::size_t>(i)];
        s = CheckSlot(file.subspan(static_cast<std::size_t>(i) * slotBytes, slotBytes));
        // With sequences 7 and 8 both whole, slot 1 wins; if slot 1 is torn, slot 0 stays the
        // newest. Equal numbers leave slot 0 chosen, as the comparison is strict.
        if (s.whole &&
            (result.newest < 0 || s.sequence > result.slot[static_cast<std::size_t>(result.newest)].sequence)) {
            result.newest = i;
        }
    }
    return result;
}

bool HasTwoSlotShape(std::span<const std::uint8_t> file) {
    return file.size() <= SaveFrame::MAX_FILE_BYTES && file.size() % 2 == 0 &&
           file.size() / 2 >= SaveFrame::HEADER_BYTES;
}

// A foreign type is reported at once, without falling back to the older slot, which might hold
// stale data of the wanted type.
SaveFrame::Unwrapped Found(std::span<const std::uint8_t> payload, std::uint32_t type, std::uint32_t typeTag) {
    SaveFrame::Unwrapped result;
    if (type != typeTag) {
        result.status = SaveFrame::Status::OtherType;
        result.message = "the file holds a record of another type (tag " + std::to_string(type) + ")";
        return result;
    }
    result.status = SaveFrame::Status::Ok;
    result.payload = payload;
    return result;
}

SaveFrame::Unwrapped UnwrapSingleFrame(std::span<const std::uint8_t> file, std::uint32_t typeTag) {
    SaveFrame::Unwrapped result;
    if (file.size() < SaveFrame::SINGLE_FRAME_HEADER_BYTES) {
        result.message = "the file is too short to be a save file (" + std::to_string(file.size()) + " bytes)";
        return result;
    }
    const auto length = GetLittleEndian<std::uint32_t>(file, LENGTH_AT);
    // The length must match exactly here, whereas a slot may have unused bytes after its payload.
    if (length != file.size() - SaveFrame::SINGLE_FRAME_HEADER_BYTES) {
        result.message = "the payload length " + std::to_string(length) + " does not match the file (" +
                         std::to_string(file.size() - SaveFrame::SINGLE_FRAME_HEADER_BYTES) +
                         " bytes after the header)";
        return result;
    }
    const auto payload = file.subspan(SaveFrame::SINGLE_FRAME_HEADER_BYTES);
    if (GetLittleEndian<std::uint32_t>(file, SINGLE_CRC_AT) !=
        SaveFrame::Crc32(payload, SaveFrame::Crc32(file.first(SINGLE_CRC_AT)))) {
        result.message = "checksum mismatch";
        return result;
    }
    return Found(payload, GetLittleEndian<std::uint32_t>(file, TYPE_AT), typeTag);
}

}  // namespace

std::uint32_t SaveFrame::Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
    // Inverting first undoes the inversion that ended the previous call, so Crc32(b, Crc32(a))
    // equals the checksum of a followed by b. That is how header and payload are covered without
    // being copied together. The default of 0 becomes the usual all-ones start.
    crc = ~crc;
    for (std::uint8_t b : bytes) crc = CRC_TABLE[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void SaveFrame::Begin(std::vector<std::uint8_t>& out) { out.assign(HEADER_BYTES, 0); }

bool SaveFrame::Fits(std::size_t frameBytes, std::string& message) {
    if (frameBytes <= MAX_FRAME_BYTES) return true;
    message = "the record needs " + std::to_string(frameBytes) + " bytes, more than a save file may hold (" +
              std::to_string(MAX_FRAME_BYTES) + ")";
    return false;
}

// The frame must have started with Begin, since the first HEADER_BYTES are overwritten and the
// rest is counted as payload.
void SaveFrame::Finish(std::vector<std::uint8_t>& frame, std::uint32_t typeTag, std::uint64_t sequence) {
    const std::span<std::uint8_t> out(frame);
    std::copy(MAGIC.begin(), MAGIC.end(), out.begin());
    PutLittleEndian(out, VERSION_AT, FORMAT_VERSION);
    PutLittleEndian(out, TYPE_AT, typeTag);
    PutLittleEndian(out, LENGTH_AT, static_cast<std::uint32_t>(frame.size() - HEADER_BYTES));
    PutLittleEndian(out, SEQUENCE_AT, sequence);
    const std::span<const std::uint8_t> in(frame);
    // Written last, because it covers the magic, version, type, length and sequence number stored
    // above.
    PutLittleEndian(out, CRC_AT, Crc32(in.subspan(HEADER_BYTES), Crc32(in.first(CRC_AT))));
}

std::size_t SaveFrame::SlotBytesFor(std::size_t frameBytes) {
    // Rounds up to whole granules, with one as the minimum: 1024 bytes give 1024, 1025 give 2048.
    // A frame of MAX_FRAME_BYTES is already a multiple, so two such slots fill MAX_FILE_BYTES
    // exactly.
    return std::max<std::size_t>(1, (frameBytes + SLOT_GRANULE - 1) / SLOT_GRANULE) * SLOT_GRANULE;
}

std::vector<std::uint8_t> SaveFrame::NewFile(std::span<const std::uint8_t> frame) {
    // The zeros left in slot 1 lack the magic, so CheckSlot rejects it and slot 0 is the newest
    // until the other slot is written.
    std::vector<std::uint8_t> file(2 * SlotBytesFor(frame.size()), 0);
    std::copy(frame.begin(), frame.end(), file.begin());
    return file;
}

SaveFrame::Unwrapped SaveFrame::Unwrap(std::span<const std::uint8_t> file, std::uint32_t typeTag) {
    // The status starts as Damaged, so the early returns below need to set only a message.
    Unwrapped result;
    if (file.size() > MAX_FILE_BYTES) {
        result.message =
            "the file is larger than any save file (more than " + std::to_string(MAX_FILE_BYTES) + " bytes)";
        return result;
    }
    // Tested before the slot shape, because a single frame can have any length, odd ones included,
    // and would otherwise be refused or split in half.
    if (IsSingleFrame(file)) return UnwrapSingleFrame(file, typeTag);
    if (!HasTwoSlotShape(file)) {
        result.message = "the file is not a save file (" + std::to_string(file.size()) + " bytes)";
        return result;
    }
    const Slots slots = CheckSlots(file);
    if (slots.newest < 0) {
        const Slot& a = slots.slot[0];
        const Slot& b = slots.slot[1];
        result.message = a.why == b.why ? "no whole record in the file (" + a.why + ")"
                                        : "no whole record in the file (slot 0: " + a.why + "; slot 1: " + b.why + ")";
        return result;
    }
    const Slot& newest = slots.slot[static_cast<std::size_t>(slots.newest)];
    return Found(newest.payload, newest.type, typeTag);
}

SaveFrame::Layout SaveFrame::Inspect(std::span<const std::uint8_t> file) {
    Layout layout;
    // The default layout tells the writer there are no slots to write into. A file with the right
    // shape but two damaged slots still gets twoSlots, with newest at -1.
    if (IsSingleFrame(file) || !HasTwoSlotShape(file)) return layout;
    const Slots slots = CheckSlots(file);
    layout.twoSlots = true;
    layout.slotBytes = file.size() / 2;
    layout.newest = slots.newest;
    if (slots.newest >= 0) layout.newestSequence = slots.slot[static_cast<std::size_t>(slots.newest)].sequence;
    return layout;
}

}  // namespace tenfold
