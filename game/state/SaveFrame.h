#pragma once
// The layout of a save file. All integers little-endian.
//
// A file holds two slots of equal size, one after the other; the file is exactly twice the slot
// size, fixed when the file is made. Each slot holds one framed record:
//
//   offset  size  field
//        0     4  magic "TFSV"
//        4     4  format version (FORMAT_VERSION)
//        8     4  type tag of the record (which class the payload encodes)
//       12     4  payload length in bytes
//       16     8  sequence number: the slot written last has the larger one
//       24     4  CRC-32 (IEEE) of bytes 0..23 followed by the payload
//       28     n  payload; the rest of the slot is ignored
//
// The reader takes the whole slot (magic, version, length and checksum intact) with the larger
// sequence number; a writer overwrites the other slot in place. A write cut short can therefore
// only tear the slot that did not hold the newest whole record, and that record survives.
//
// Files of format version 1 (a single frame filling the whole file: magic, version 1, type tag,
// payload length, CRC-32 of bytes 0..15 and the payload, then the payload) are still read.
//
// The checksum covers the header too, so a damaged type tag, length or sequence number is caught
// as damage and not mistaken for a record of another type or age. A file is at most
// MAX_FILE_BYTES long and a frame at most MAX_FRAME_BYTES; a record that would not fit is refused
// when it is saved, so every file a writer makes can be read back.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tenfold {

class SaveFrame {
public:
    static constexpr std::uint32_t FORMAT_VERSION = 2;
    static constexpr std::uint32_t SINGLE_FRAME_VERSION = 1;
    static constexpr std::size_t HEADER_BYTES = 28;
    static constexpr std::size_t SINGLE_FRAME_HEADER_BYTES = 20;
    static constexpr std::size_t MAX_FILE_BYTES = 1 << 20;
    static constexpr std::size_t MAX_FRAME_BYTES = MAX_FILE_BYTES / 2;
    // Slots are a multiple of this, so a record may grow a little without the file being remade.
    static constexpr std::size_t SLOT_GRANULE = 1024;
    // A sequence number beyond this is not continued (the next save starts a new file at 1), so
    // no file can make the counter wrap.
    static constexpr std::uint64_t MAX_SEQUENCE = std::uint64_t{1} << 62;

    enum class Status { Ok, Damaged, OtherType };

    struct Unwrapped {
        Status status = Status::Damaged;
        std::span<const std::uint8_t> payload;  // into the bytes handed to Unwrap; set when Ok
        std::string message;                    // why, when not Ok
    };

    // What a writer needs to know about the file it is about to write into.
    struct Layout {
        bool twoSlots = false;      // the file has the two-slot shape (any version-1 file: false)
        std::size_t slotBytes = 0;  // when twoSlots
        int newest = -1;            // the whole slot with the larger sequence number; -1: none
        std::uint64_t newestSequence = 0;
    };

    SaveFrame() = delete;

    // Reserves the header in `out` (which must be empty); the payload is appended after it.
    static void Begin(std::vector<std::uint8_t>& out);
    // False (with a message) when a frame of this many bytes could not be saved.
    static bool Fits(std::size_t frameBytes, std::string& message);
    // Fills in the header once the payload is complete; the frame must fit.
    static void Finish(std::vector<std::uint8_t>& frame, std::uint32_t typeTag, std::uint64_t sequence);
    // The slot size of a new file for a frame of this many bytes.
    static std::size_t SlotBytesFor(std::size_t frameBytes);
    // A new two-slot file holding the finished frame in slot 0 and nothing in slot 1.
    static std::vector<std::uint8_t> NewFile(std::span<const std::uint8_t> frame);

    // Checks a whole file and finds the payload of its newest record. OtherType: that record is
    // intact but of another record type.
    static Unwrapped Unwrap(std::span<const std::uint8_t> file, std::uint32_t typeTag);
    // The slots of a whole file, of whatever record type.
    static Layout Inspect(std::span<const std::uint8_t> file);

    static std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);
};

}  // namespace tenfold
