// Fuzz target for the save file reader. The first input byte picks what the rest is:
//   even: a whole save file, as Read would find it on disk (two slots, or a version-1 frame);
//   odd:  a payload, put into slot 0 of a file with a valid checksum, so that mutations reach
//         the field decoder instead of dying at the checksum.
// Besides crashes and sanitizer reports, it checks that a decoded record encodes back to exactly
// the payload it came from (the encoding is canonical), and libFuzzer's -malloc_limit_mb catches
// any allocation far beyond the input's size.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "game/state/BinaryDataStream.h"
#include "game/state/GameData.h"

using tenfold::BinaryDataStream;
using tenfold::GameData;
using tenfold::SaveFrame;

namespace {

bool Frame(std::vector<std::uint8_t>& file, std::span<const std::uint8_t> payload) {
    std::vector<std::uint8_t> frame;
    SaveFrame::Begin(frame);
    frame.insert(frame.end(), payload.begin(), payload.end());
    std::string message;
    if (!SaveFrame::Fits(frame.size(), message)) return false;
    SaveFrame::Finish(frame, GameData::SAVE_TYPE, 1);
    file = SaveFrame::NewFile(frame);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    std::vector<std::uint8_t> file;
    if (data[0] % 2 == 0) {
        file.assign(rest.begin(), rest.end());
    } else if (!Frame(file, rest)) {
        return 0;
    }

    tenfold::DecodeResult<GameData> decoded = BinaryDataStream::Decode<GameData>(file);
    if (!decoded.value) {
        fuzz::Require(!decoded.message.empty());  // a refusal must say why
        return 0;
    }
    const SaveFrame::Unwrapped frame = SaveFrame::Unwrap(file, GameData::SAVE_TYPE);
    std::vector<std::uint8_t> payload;
    tenfold::SaveWriter writer(payload);
    decoded.value->Encode(writer);
    fuzz::Require(!writer.Failed() && frame.status == SaveFrame::Status::Ok &&
                  std::equal(payload.begin(), payload.end(), frame.payload.begin(), frame.payload.end()));
    return 0;
}
