// Save and load of a full record through the real file path: encode, open the file, read its two
// slots, write the older one in place (with sync: and fdatasync); read, check the slots, decode.
// The data folder is made under TMPDIR (or /tmp): point it at the file system to measure.
// Budgets (ext4, without sync): one save under 50 us, the saves of one drop under 0.3 ms, one load
// under 100 us. Compare wall time (the first column): the save waits on the kernel.
//
//   bench_save --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include "engine/Application.h"
#include "engine/Log.h"
#include "game/state/BinaryDataStream.h"
#include "game/state/GameData.h"

namespace {

using tenfold::BinaryDataStream;
using tenfold::GameData;

const std::string KEY = "puzzledat";

// A record as it looks mid-game: half the board taken, a full tray, a name, a long calendar.
GameData MidGameRecord() {
    GameData record;
    for (std::size_t i = 0; i < record.gridStatus->size(); i += 2) (*record.gridStatus)[i] = true;
    *record.shapeData = {"Shape8.1", "Shape4", "Shape12", "Shape5"};
    record.userName = "a player with a long name";
    record.userId = 987654321987654321u;
    record.highScore = 123456;
    record.currentScore = 4567;
    return record;
}

class DataFolder {
public:
    DataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tenfold-bench-XXXXXX").string();
        _path = mkdtemp(pattern.data());
        engine::Application::SetPersistentDataPath(_path);
        engine::Log::SetStderrEnabled(false);
    }
    ~DataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }

private:
    std::string _path;
};

void BM_Save(benchmark::State& state) {
    DataFolder folder;
    BinaryDataStream::SetSyncOnSave(state.range(0) != 0);
    const GameData record = MidGameRecord();
    for (auto _ : state) {
        const tenfold::FileError error = BinaryDataStream::Save(record, KEY);
        if (error) state.SkipWithError(error.message.c_str());
    }
    BinaryDataStream::SetSyncOnSave(false);
}
BENCHMARK(BM_Save)->ArgName("sync")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The saves of one drop as the session controller makes them: the board, the tray, the score, the
// best score and the level, each a save of the whole record.
void BM_DropSaves(benchmark::State& state) {
    DataFolder folder;
    GameData record = MidGameRecord();
    if (BinaryDataStream::Save(record, KEY)) state.SkipWithError("save failed");
    std::size_t square = 0;
    for (auto _ : state) {
        (*record.gridStatus)[square++ % record.gridStatus->size()].flip();
        (void)BinaryDataStream::Save(record, KEY);
        (*record.shapeData)[square % 3] = std::nullopt;
        (void)BinaryDataStream::Save(record, KEY);
        record.currentScore += 20;
        (void)BinaryDataStream::Save(record, KEY);
        record.highScore = record.currentScore;
        (void)BinaryDataStream::Save(record, KEY);
        record.level = 2;
        if (BinaryDataStream::Save(record, KEY)) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_DropSaves)->Unit(benchmark::kMicrosecond);

// The in-memory share of a save: encoding and framing, no file.
void BM_Encode(benchmark::State& state) {
    const GameData record = MidGameRecord();
    for (auto _ : state) {
        std::vector<std::uint8_t> bytes;
        tenfold::SaveFrame::Begin(bytes);
        tenfold::SaveWriter writer(bytes);
        record.Encode(writer);
        std::string message;
        if (tenfold::SaveFrame::Fits(bytes.size(), message)) tenfold::SaveFrame::Finish(bytes, GameData::SAVE_TYPE, 1);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_Encode)->Unit(benchmark::kMicrosecond);

void BM_Load(benchmark::State& state) {
    DataFolder folder;
    if (BinaryDataStream::Save(MidGameRecord(), KEY)) state.SkipWithError("save failed");
    for (auto _ : state) {
        tenfold::ReadResult<GameData> read = BinaryDataStream::Read<GameData>(KEY);
        if (!read.value) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
