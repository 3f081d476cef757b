// Fuzz target for the `--restore-save` JSON. A record it accepts is written as the save, so it
// must be one the game reads back: its encoding decodes to the same record.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "app/RestoreSave.h"
#include "game/state/BinaryDataStream.h"
#include "game/state/GameData.h"

using tenfold::GameData;
using tenfold::SaveFrame;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    GameData record;
    const std::string error = app::ParseRestoreRecord(std::string(fuzz::AsText(data, size)), record);
    if (!error.empty()) return 0;

    std::vector<std::uint8_t> frame;
    SaveFrame::Begin(frame);
    tenfold::SaveWriter writer(frame);
    record.Encode(writer);
    std::string tooLarge;
    fuzz::Require(!writer.Failed() && SaveFrame::Fits(frame.size(), tooLarge));
    SaveFrame::Finish(frame, GameData::SAVE_TYPE, 1);
    const tenfold::DecodeResult<GameData> decoded =
        tenfold::BinaryDataStream::Decode<GameData>(SaveFrame::NewFile(frame));
    fuzz::Require(decoded.value.has_value() && *decoded.value == record);
    return 0;
}
