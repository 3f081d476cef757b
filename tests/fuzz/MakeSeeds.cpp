// Writes the seed corpus of the save reader fuzz target: whole files and framed payloads of a
// new record and of a mid-game one.
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "game/state/GameData.h"
#include "game/state/SaveFrame.h"
#include "game/state/SaveWriter.h"

using tenfold::GameData;

namespace {

// Gives the bare encoding with no frame around it; the writer appends to the vector it was given.
std::vector<std::uint8_t> PayloadOf(const GameData& record) {
    std::vector<std::uint8_t> payload;
    tenfold::SaveWriter writer(payload);
    record.Encode(writer);
    return payload;
}

// The mode byte goes first because the save reader target picks its path by that byte's parity: 0
// marks a whole file, 1 a payload to be framed by the target itself.
void WriteSeed(const std::string& path, std::uint8_t mode, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.put(static_cast<char>(mode));
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
    // Exit code 2 means wrong arguments, while 1 below means a record too large for a frame.
    if (argc != 2) return 2;
    const std::string dir = argv[1];
    GameData fresh;
    GameData midGame;
    // Fills cells 0, 3, 6 and so on, giving a grid that mixes filled and empty cells.
    for (std::size_t i = 0; i < midGame.gridStatus->size(); i += 3) (*midGame.gridStatus)[i] = true;
    *midGame.shapeData = {"Shape8.1", std::nullopt, "", "Shape4"};
    midGame.userName = "name";
    midGame.GenerateCheckinHistory();
    midGame.highScore = 99999;

    // Files with one slot written and with both (the second newer), and payloads.
    std::vector<std::uint8_t> frames[2];
    int n = 0;
    for (const GameData* record : {&fresh, &midGame}) {
        const std::vector<std::uint8_t> payload = PayloadOf(*record);
        std::vector<std::uint8_t>& frame = frames[n];
        tenfold::SaveFrame::Begin(frame);
        frame.insert(frame.end(), payload.begin(), payload.end());
        std::string message;
        if (!tenfold::SaveFrame::Fits(frame.size(), message)) return 1;
        // The fresh record gets number 1 and the mid-game one 2, which is what makes the latter
        // the newer when both share a file.
        tenfold::SaveFrame::Finish(frame, GameData::SAVE_TYPE, static_cast<std::uint64_t>(n + 1));
        WriteSeed(dir + "/file" + std::to_string(n), 0, tenfold::SaveFrame::NewFile(frame));
        WriteSeed(dir + "/payload" + std::to_string(n), 1, payload);
        ++n;
    }
    std::vector<std::uint8_t> both = tenfold::SaveFrame::NewFile(frames[0]);
    // The file is two slots of equal size, so the second starts at half its length. The first slot
    // keeps the fresh record's frame.
    std::copy(frames[1].begin(), frames[1].end(), both.begin() + static_cast<std::ptrdiff_t>(both.size() / 2));
    WriteSeed(dir + "/file-both", 0, both);
    return 0;
}
