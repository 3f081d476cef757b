// Writes the seed corpus of the save reader fuzz target: whole files and framed payloads of a
// new record and of a mid-game one.
#include <fstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "game/state/GameData.h"
#include "game/state/SaveFrame.h"
#include "game/state/SaveWriter.h"

using tenfold::GameData;

namespace {

std::vector<std::uint8_t> PayloadOf(const GameData& record) {
    std::vector<std::uint8_t> payload;
    tenfold::SaveWriter writer(payload);
    record.Encode(writer);
    return payload;
}

void WriteSeed(const std::string& path, std::uint8_t mode, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.put(static_cast<char>(mode));
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string dir = argv[1];
    GameData fresh;
    GameData midGame;
    for (std::size_t i = 0; i < midGame.gridStatus->size(); i += 3) (*midGame.gridStatus)[i] = true;
    *midGame.shapeData = {"Shape8.1", std::nullopt, "", "Shape4"};
    midGame.userName = "name";
    midGame.GenerateCheckinHistory();
    midGame.highScore = 99999;

    int n = 0;
    for (const GameData* record : {&fresh, &midGame}) {
        const std::vector<std::uint8_t> payload = PayloadOf(*record);
        std::vector<std::uint8_t> file;
        tenfold::SaveFrame::Begin(file);
        file.insert(file.end(), payload.begin(), payload.end());
        std::string message;
        if (!tenfold::SaveFrame::Finish(file, GameData::SAVE_TYPE, message)) return 1;
        WriteSeed(dir + "/file" + std::to_string(n), 0, file);
        WriteSeed(dir + "/payload" + std::to_string(n), 1, payload);
        ++n;
    }
    return 0;
}
