/*
 * Checks that app::RestoreSave turns a JSON record into a save in a data folder, both called
 * directly and through the built binary. Restore is the shared path: it writes the JSON to a file,
 * runs the restore and hands back the exit code and both streams as an Outcome. Accepted records
 * are read back and compared, while refused ones must leave no saves folder behind. Exit code 0
 * means done, 2 bad input or usage, and 1 a folder in use.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include "app/DumpSave.h"
#include "app/RestoreSave.h"
#include "e2e/RunApp.h"
#include "engine/DataFolderLock.h"
#include "game/state/BinaryDataStream.h"
#include "tests/game/state/SaveRecords.h"
#include "tests/game/state/StateTestSupport.h"

namespace tenfold {
namespace {

using engine::DataFolderLock;

namespace fs = std::filesystem;
using testing::TempDataFolder;

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

struct Outcome {
    int code;
    std::string out, err;
};

// The JSON is put in the target folder itself, beside the saves folder and not in it, so one
// temporary folder serves a whole case and the checks for a missing saves folder still hold.
Outcome Restore(const std::string& json, const std::string& folder) {
    const std::string file = folder + "/record.json";
    WriteText(file, json);
    std::ostringstream out, err;
    const int code = app::RestoreSave(file, folder, out, err);
    return {code, out.str(), err.str()};
}

TEST(RestoreSave, WritesBackWhatDumpSavePrints) {
    TempDataFolder from;
    GameData record = testing::Distinct(3);
    record.level = 7;
    record.keys = 12;
    // Above the signed 64-bit maximum of about 9.22e18, so it survives only if dump and restore
    // both treat it as unsigned.
    record.userId = 18'000'000'000'000'000'000u;
    // A leap day in its last millisecond: rounding, or losing the milliseconds, would change the
    // record.
    record.lastCheckinDay = DateTime::FromFields(2024, 2, 29, 23, 59, 59, 999);
    ASSERT_FALSE(BinaryDataStream::Save(record, "puzzledat"));
    std::ostringstream dump, dumpErr;
    ASSERT_EQ(app::DumpSave(BinaryDataStream::FilePath("puzzledat"), dump, dumpErr), 0) << dumpErr.str();

    // A second folder, so the JSON text is all that passes from the first save to the restored
    // one.
    TempDataFolder to;
    const Outcome run = Restore(dump.str(), to.path());
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "Restored the save " + to.path() + "/saves/puzzledat.dat\n");
    ReadResult<GameData> read = BinaryDataStream::Read<GameData>("puzzledat");
    ASSERT_TRUE(read.value) << read.error.message;
    testing::ExpectSameRecord(*read.value, record);

    // Fields left out keep a new record's values.
    ASSERT_EQ(Restore(R"({"highScore": 5, "shapeData": ["Shape4", null, null, "Shape8.1"]})", to.path()).code, 0);
    read = BinaryDataStream::Read<GameData>("puzzledat");
    ASSERT_TRUE(read.value);
    // The folder already held level 7 and keys 12 from the first restore. Comparing with a new
    // record shows that a restore replaces the old save and does not merge into it.
    GameData expected;
    expected.highScore = 5;
    *expected.shapeData = {"Shape4", std::nullopt, std::nullopt, "Shape8.1"};
    testing::ExpectSameRecord(*read.value, expected);
}

TEST(RestoreSave, TheBinaryRestoresAndDumpsTheSameRecord) {
    const auto folder = e2e::FreshFolder("restore").string();
    WriteText(folder + "/in.json", R"({"isTutorialDone": true, "highScore": 77, "keys": 3})");
    const e2e::RunResult restore = e2e::RunTenfold("--restore-save " + folder + "/in.json --data-dir " + folder);
    ASSERT_EQ(restore.exitCode, 0) << restore.output;
    const e2e::RunResult dump = e2e::RunTenfold("--dump-save --data-dir " + folder);
    ASSERT_EQ(dump.exitCode, 0) << dump.output;
    // Parsing throws on trailing or leading text, so the dump must print the JSON document and
    // nothing else.
    const auto json = nlohmann::json::parse(dump.output);
    EXPECT_EQ(json["highScore"], 77);
    EXPECT_EQ(json["keys"], 3);
    // The flag without a file name is a usage error and shares its code with a refused record.
    EXPECT_EQ(e2e::RunTenfold("--restore-save").exitCode, 2);
}

TEST(RestoreSave, RefusesAnUnsoundRecordNamingTheField) {
    std::string bools99 = "[";
    // 99 valid booleans, one short of the 100 the field needs, so only the length is wrong.
    for (int i = 0; i < 99; ++i) bools99 += i == 0 ? "true" : ",true";
    bools99 += "]";
    struct Case {
        std::string json;
        std::string named;  // the message must contain this
    };
    // Several values sit just past a limit: 2147483648 is one more than a 32-bit signed integer
    // holds, 1e400 exceeds the largest double (about 1.8e308), and 30 February is well formed but
    // no real day. The long userName uses up MAX_FRAME_BYTES by itself, before any other field is
    // counted.
    const Case cases[] = {
        {R"({"hiScore": 1})", "field 'hiScore': the record has no such field"},
        {R"({"highScore": "1"})", "field 'highScore': expected an integer"},
        {R"({"highScore": 1.5})", "field 'highScore'"},
        {R"({"highScore": -1})", "field 'highScore': expected an integer from 0 to 1000000000000000, got -1"},
        {R"({"highScore": 1e400})", "1e400"},
        {R"({"level": 2147483648})", "field 'level'"},
        {R"({"curCheckinDay": 8})", "field 'curCheckinDay'"},
        {R"({"userId": -1})", "field 'userId'"},
        {R"({"isSoundOn": 1})", "field 'isSoundOn'"},
        {R"({"userName": 5})", "field 'userName'"},
        {R"({"gridStatus": )" + bools99 + "}", "field 'gridStatus': expected a list of 100"},
        {R"({"gridStatus": [1]})", "field 'gridStatus'"},
        {R"({"shapeData": ["a", null, null]})", "field 'shapeData'"},
        {R"({"shapeData": ["a", null, null, 7]})", "field 'shapeData'"},
        {R"({"checkinHistory": [false, false, false, false, false, false]})", "field 'checkinHistory'"},
        {R"({"lastCheckinDay": "2024-02-30T00:00:00.000"})", "field 'lastCheckinDay'"},
        {R"({"lastCheckinDay": "2024-02-28"})", "field 'lastCheckinDay'"},
        {R"({"userName": ")" + std::string(SaveFrame::MAX_FRAME_BYTES, 'n') + "\"}", "more than a save file may hold"},
        {"[1, 2]", "a JSON object"},
        {R"({"highScore": 1)", "not valid JSON"},
        {std::string(100'000, '[') + std::string(100'000, ']'), "nested deeper"},
    };
    // Each case gets a fresh folder, so a saves folder found at the end can only be its own doing.
    for (const Case& c : cases) {
        TempDataFolder folder;
        const Outcome run = Restore(c.json, folder.path());
        // Some cases are huge, so failure messages quote only the first 60 characters.
        const std::string what = c.json.substr(0, 60);
        EXPECT_EQ(run.code, 2) << what;
        EXPECT_EQ(run.out, "") << what;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << what << ": " << run.err;
        // The first newline must be the last character, which makes the message exactly one line.
        // Empty text would also pass, as npos equals 0 - 1 in unsigned arithmetic, but the check
        // above has already failed then.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        EXPECT_FALSE(fs::exists(folder.saves())) << what;
    }

    TempDataFolder folder;
    ASSERT_EQ(::mkfifo((folder.path() + "/fifo.json").c_str(), 0600), 0);
    // RestoreSave is called directly because Restore would write the file first. Opening a FIFO
    // for reading waits for a writer, so a restore that did not refuse it would hang here.
    for (const std::string& file : {folder.path() + "/missing.json", folder.path() + "/fifo.json"}) {
        std::ostringstream out, err;
        EXPECT_EQ(app::RestoreSave(file, folder.path(), out, err), 2) << file;
        EXPECT_NE(err.str().find(file), std::string::npos) << err.str();
    }
}

TEST(RestoreSave, LeavesAFolderInUseAlone) {
    TempDataFolder folder;
    DataFolderLock game;
    std::string why;
    ASSERT_TRUE(game.Acquire(folder.path(), why)) << why;
    // The record itself is valid, so only the lock can stop the restore. This process holds it,
    // hence its own id in the expected message.
    const Outcome run = Restore(R"({"highScore": 5})", folder.path());
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("is in use by another game (process " + std::to_string(::getpid()) + ")"), std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists(folder.saves()));
}

}  // namespace
}  // namespace tenfold
