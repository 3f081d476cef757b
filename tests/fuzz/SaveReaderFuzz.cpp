// Fuzz target for the save file reader. The first input byte picks what the rest is:
//   even: a whole save file, as Read would find it on disk;
//   odd:  a payload, put into an intact frame with a valid checksum, so that mutations reach the
//         field decoder instead of dying at the checksum.
// Besides crashes and sanitizer reports, it checks that a decoded record encodes back to exactly
// the bytes it came from (the encoding is canonical), and libFuzzer's -malloc_limit_mb catches any
// allocation far beyond the input's size.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "game/state/BinaryDataStream.h"
#include "game/state/GameData.h"

using tenfold::BinaryDataStream;
using tenfold::GameData;
using tenfold::SaveFrame;

namespace {

bool Frame(std::vector<std::uint8_t>& file, std::span<const std::uint8_t> payload) {
    SaveFrame::Begin(file);
    file.insert(file.end(), payload.begin(), payload.end());
    std::string message;
    return SaveFrame::Finish(file, GameData::SAVE_TYPE, message);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderrEnabled(false);
    return 0;
}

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
        if (decoded.message.empty()) __builtin_trap();  // a refusal must say why
        return 0;
    }
    std::vector<std::uint8_t> payload;
    tenfold::SaveWriter writer(payload);
    decoded.value->Encode(writer);
    std::vector<std::uint8_t> again;
    if (writer.Failed() || !Frame(again, payload) || again != file) __builtin_trap();
    return 0;
}
