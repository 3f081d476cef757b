// Save and load of a full record through the real file path: encode, temporary file, rename (and
// with sync: fsync of the file and the folder); read, check the frame, decode.
// Budgets: one save under 200 us, one load under 100 us (without sync).
//
//   bench_save --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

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

// The in-memory share of a save: encoding and framing, no file.
void BM_Encode(benchmark::State& state) {
    const GameData record = MidGameRecord();
    for (auto _ : state) {
        std::vector<std::uint8_t> bytes;
        tenfold::SaveFrame::Begin(bytes);
        tenfold::SaveWriter writer(bytes);
        record.Encode(writer);
        std::string message;
        tenfold::SaveFrame::Finish(bytes, GameData::SAVE_TYPE, message);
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
