#pragma once
// The frame around a saved record. All integers little-endian:
//
//   offset  size  field
//        0     4  magic "TFSV"
//        4     4  format version (FORMAT_VERSION)
//        8     4  type tag of the record (which class the payload encodes)
//       12     4  payload length in bytes
//       16     4  CRC-32 (IEEE) of bytes 0..15 followed by the payload
//       20     n  payload
//
// The checksum covers the header too, so a damaged type tag or length is caught as damage and not
// mistaken for a record of another type. A whole file is at most MAX_FILE_BYTES long; a record
// that would not fit is refused when it is saved, so every file a writer makes can be read back.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tenfold {

class SaveFrame {
public:
    static constexpr std::uint32_t FORMAT_VERSION = 1;
    static constexpr std::size_t HEADER_BYTES = 20;
    static constexpr std::size_t MAX_FILE_BYTES = 1 << 20;

    enum class Status { Ok, Damaged, OtherType };

    struct Unwrapped {
        Status status = Status::Damaged;
        std::span<const std::uint8_t> payload;  // into the bytes handed to Unwrap; set when Ok
        std::string message;                    // why, when not Ok
    };

    SaveFrame() = delete;

    // Reserves the header in `out` (which must be empty); the payload is appended after it.
    static void Begin(std::vector<std::uint8_t>& out);
    // Fills in the header once the payload is complete. False (with a message) when the file
    // would be longer than MAX_FILE_BYTES.
    static bool Finish(std::vector<std::uint8_t>& out, std::uint32_t typeTag, std::string& message);
    // Checks a whole file and finds its payload. OtherType: an intact frame of another record type.
    static Unwrapped Unwrap(std::span<const std::uint8_t> file, std::uint32_t typeTag);

    static std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);
};

}  // namespace tenfold
