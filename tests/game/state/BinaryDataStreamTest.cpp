#include "game/state/BinaryDataStream.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <thread>

#include "SaveRecords.h"
#include "StateTestSupport.h"
#include "engine/Log.h"
#include "game/state/GameData.h"

namespace tenfold {
namespace {

namespace fs = std::filesystem;
using testing::Distinct;
using testing::ExpectSameRecord;
using testing::TempDataFolder;

const std::string KEY = "puzzledat";

struct QuietLog {
    QuietLog() { engine::Log::SetStderrEnabled(false); }
    ~QuietLog() { engine::Log::SetStderrEnabled(true); }
};

std::vector<std::uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> Framed(std::span<const std::uint8_t> payload, std::uint32_t type = GameData::SAVE_TYPE) {
    std::vector<std::uint8_t> file;
    SaveFrame::Begin(file);
    file.insert(file.end(), payload.begin(), payload.end());
    std::string message;
    EXPECT_TRUE(SaveFrame::Finish(file, type, message)) << message;
    return file;
}

std::vector<std::uint8_t> Payload(const GameData& record) {
    std::vector<std::uint8_t> bytes;
    SaveWriter writer(bytes);
    record.Encode(writer);
    EXPECT_FALSE(writer.Failed()) << writer.Error();
    return bytes;
}

// Where a field's encoding starts in the payload, found by encoding the fields before it.
std::size_t OffsetOf(const GameData& record, const std::string& field) {
    std::vector<std::uint8_t> bytes;
    SaveWriter writer(bytes);
    std::size_t offset = 0;
    bool found = false;
    GameData::VisitFields(
        [&](const char* name, const auto& value) {
            if (name == field) {
                offset = bytes.size();
                found = true;
            }
            if constexpr (requires { *value; }) {
                writer.Write(*value);
            } else {
                writer.Write(value);
            }
        },
        record);
    EXPECT_TRUE(found) << field;
    return offset;
}

void PutU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Writes bytes as the save file and expects Read to see no record and log why.
void ExpectReadsAsNone(const std::vector<std::uint8_t>& file, const std::string& what) {
    WriteBytes(BinaryDataStream::FilePath(KEY), file);
    engine::LogCapture log;
    ReadResult<GameData> result = BinaryDataStream::Read<GameData>(KEY);
    EXPECT_FALSE(result.value.has_value()) << what;
    EXPECT_FALSE(result.error) << what << ": " << result.error.message;
    EXPECT_EQ(log.Count("Read file: Error: "), 1) << what;
}

TEST(BinaryDataStream, RoundTripKeepsEveryFieldAndCreatesTheFolder) {
    QuietLog quiet;
    for (bool sync : {false, true}) {
        TempDataFolder folder;
        BinaryDataStream::SetSyncOnSave(sync);
        ASSERT_FALSE(fs::exists(folder.saves()));

        GameData extreme = Distinct(123457);
        extreme.highScore = std::numeric_limits<std::int64_t>::max();
        extreme.currentScore = std::numeric_limits<std::int64_t>::min();
        extreme.level = std::numeric_limits<std::int32_t>::min();
        extreme.userId = std::numeric_limits<std::uint64_t>::max();
        extreme.userName = std::string("n\0ame \xC3\xA9\xF0\x9F\x8E\xB2", 12);
        extreme.lastCheckinDay = DateTime::MinValue();
        extreme.lastCalculateCheckin = DateTime::MaxValue();

        ASSERT_FALSE(BinaryDataStream::Save(extreme, KEY));
        EXPECT_TRUE(BinaryDataStream::Exist(KEY));
        EXPECT_EQ(BinaryDataStream::FilePath(KEY), folder.path() + "/saves/puzzledat.dat");
        ReadResult<GameData> read = BinaryDataStream::Read<GameData>(KEY);
        ASSERT_TRUE(read.value.has_value()) << read.error.message;
        ExpectSameRecord(*read.value, extreme);

        // A shorter record replaces a longer one whole.
        GameData fresh;
        ASSERT_FALSE(BinaryDataStream::Save(fresh, KEY));
        read = BinaryDataStream::Read<GameData>(KEY);
        ASSERT_TRUE(read.value.has_value());
        ExpectSameRecord(*read.value, fresh);
        EXPECT_FALSE(fs::exists(BinaryDataStream::FilePath(KEY) + ".tmp"));
    }
    BinaryDataStream::SetSyncOnSave(false);
}

TEST(BinaryDataStream, ExistOnlyForARegularFile) {
    TempDataFolder folder;
    EXPECT_FALSE(BinaryDataStream::Exist(KEY));
    fs::create_directories(BinaryDataStream::FilePath(KEY));
    EXPECT_FALSE(BinaryDataStream::Exist(KEY));
    fs::remove(BinaryDataStream::FilePath(KEY));
    WriteBytes(BinaryDataStream::FilePath(KEY), {1, 2, 3});
    EXPECT_TRUE(BinaryDataStream::Exist(KEY));
    EXPECT_FALSE(BinaryDataStream::Exist("other"));
}

// A record that could not be read back is never written: the save logs and keeps the old file.
TEST(BinaryDataStream, UnsavableRecordIsLoggedAndKeepsTheOldFile) {
    QuietLog quiet;
    TempDataFolder folder;
    ASSERT_FALSE(BinaryDataStream::Save(Distinct(5), KEY));
    const std::vector<std::uint8_t> before = FileBytes(BinaryDataStream::FilePath(KEY));

    struct Case {
        const char* what;
        void (*spoil)(GameData&);
    };
    const Case cases[] = {
        {"board of 99 squares", [](GameData& r) { r.gridStatus->pop_back(); }},
        {"board list missing", [](GameData& r) { r.gridStatus.reset(); }},
        {"tray of 5 slots", [](GameData& r) { r.shapeData->emplace_back("Shape1"); }},
        {"calendar of 6 days", [](GameData& r) { r.checkinHistory->pop_back(); }},
        {"name larger than a save file", [](GameData& r) { r.userName.assign(SaveFrame::MAX_FILE_BYTES, 'x'); }},
    };
    for (const Case& c : cases) {
        GameData record = Distinct(6);
        c.spoil(record);
        engine::LogCapture log;
        EXPECT_FALSE(BinaryDataStream::Save(record, KEY)) << c.what;
        EXPECT_EQ(log.Count("Save file: Error: "), 1) << c.what;
        EXPECT_EQ(FileBytes(BinaryDataStream::FilePath(KEY)), before) << c.what;
    }
}

TEST(BinaryDataStream, SaveThatCannotWriteGoesToTheCaller) {
    QuietLog quiet;
    struct Case {
        const char* what;
        void (*block)(const TempDataFolder&);
    };
    const Case cases[] = {
        {"saves is a regular file", [](const TempDataFolder& f) { WriteBytes(f.saves(), {0}); }},
        {"the save file is a folder",
         [](const TempDataFolder&) { fs::create_directories(BinaryDataStream::FilePath(KEY) + "/x"); }},
        {"data folder is a regular file",
         [](const TempDataFolder& f) {
             WriteBytes(f.path() + "/file", {0});
             engine::Application::SetPersistentDataPath(f.path() + "/file");
         }},
    };
    for (const Case& c : cases) {
        TempDataFolder folder;
        c.block(folder);
        engine::LogCapture log;
        const FileError error = BinaryDataStream::Save(Distinct(1), KEY);
        EXPECT_TRUE(error) << c.what;
        EXPECT_FALSE(log.Contains("Save file: Error: ")) << c.what;
        EXPECT_FALSE(fs::exists(BinaryDataStream::FilePath(KEY) + ".tmp")) << c.what;
        EXPECT_FALSE(BinaryDataStream::Read<GameData>(KEY).value) << c.what;
    }
}

TEST(BinaryDataStream, ReadErrorsOutsideTheContentGoToTheCaller) {
    QuietLog quiet;
    TempDataFolder folder;
    engine::LogCapture log;

    ReadResult<GameData> missing = BinaryDataStream::Read<GameData>(KEY);
    EXPECT_FALSE(missing.value);
    EXPECT_TRUE(missing.error);

    // An intact file of another record type.
    WriteBytes(BinaryDataStream::FilePath(KEY), Framed(Payload(GameData()), 0x4B4E5552));
    ReadResult<GameData> other = BinaryDataStream::Read<GameData>(KEY);
    EXPECT_FALSE(other.value);
    EXPECT_TRUE(other.error);

    EXPECT_FALSE(log.Contains("Read file: Error: "));
}

TEST(BinaryDataStream, DamagedFilesReadAsNone) {
    QuietLog quiet;
    TempDataFolder folder;
    const std::vector<std::uint8_t> good = Framed(Payload(Distinct(77)));

    ExpectReadsAsNone({}, "empty");
    std::mt19937 rng(2024);
    for (std::size_t size : {std::size_t{7}, std::size_t{20}, good.size(), std::size_t{5000}}) {
        std::vector<std::uint8_t> noise(size);
        for (auto& b : noise) b = static_cast<std::uint8_t>(rng());
        ExpectReadsAsNone(noise, "random, " + std::to_string(size) + " bytes");
    }
    for (std::size_t length : {std::size_t{1}, SaveFrame::HEADER_BYTES - 1, SaveFrame::HEADER_BYTES,
                               SaveFrame::HEADER_BYTES + 1, good.size() / 2, good.size() - 1}) {
        ExpectReadsAsNone({good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length)},
                          "truncated to " + std::to_string(length));
    }
    std::vector<std::uint8_t> longer = good;
    longer.push_back(0);
    ExpectReadsAsNone(longer, "one byte appended");
    std::vector<std::uint8_t> huge = good;
    PutU32(huge, 12, 0xFFFFFFFF);
    ExpectReadsAsNone(huge, "header claims 4 GiB");
    ExpectReadsAsNone(std::vector<std::uint8_t>(SaveFrame::MAX_FILE_BYTES + 100, 0), "oversized");

    // Every single-bit error anywhere in the file is caught.
    for (std::size_t bit = 0; bit < good.size() * 8; ++bit) {
        std::vector<std::uint8_t> flipped = good;
        flipped[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
        ExpectReadsAsNone(flipped, "bit " + std::to_string(bit) + " flipped");
        if (::testing::Test::HasFailure()) break;
    }
}

// A file can carry a valid checksum and still lie; the decoder checks every claim against the
// bytes that are there, so none of these allocate or read beyond the file.
TEST(BinaryDataStream, HostilePayloadInAnIntactFrameReadsAsNone) {
    QuietLog quiet;
    TempDataFolder folder;
    const GameData record = Distinct(8);
    const std::vector<std::uint8_t> payload = Payload(record);
    constexpr std::int64_t REST_PLUS_ONE = -1;  // one byte more than follows the count
    struct Case {
        const char* what;
        const char* field;
        std::int64_t value;  // written as a little-endian u32 at the field's start
    };
    const Case cases[] = {
        {"name of 4 GiB", "userName", 0xFFFFFFFF},
        {"name one byte longer than the rest", "userName", REST_PLUS_ONE},
        {"board of 4 billion squares", "gridStatus", 0xFFFFFFFF},
        {"board of 99 squares", "gridStatus", 99},
        {"tray of 4 billion slots", "shapeData", 0xFFFFFFFF},
        {"calendar of 4 billion days", "checkinHistory", 0xFFFFFFF0},
        {"calendar of 6 days", "checkinHistory", 6},
        {"bool of value 2", "isSoundOn", 2},
        {"date before the calendar", "lastCheckinDay", 0xFFFFFFFF},  // low half of a huge negative
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bad = payload;
        const std::size_t at = OffsetOf(record, c.field);
        const auto value = static_cast<std::uint32_t>(c.value == REST_PLUS_ONE ? bad.size() - at - 4 + 1 : c.value);
        if (std::string(c.field) == "isSoundOn") {
            bad[at] = static_cast<std::uint8_t>(value);
        } else {
            PutU32(bad, at, value);
            if (std::string(c.field) == "lastCheckinDay") PutU32(bad, at + 4, 0x80000000);
        }
        ExpectReadsAsNone(Framed(bad), c.what);
    }
    std::vector<std::uint8_t> trailing = payload;
    trailing.push_back(0);
    ExpectReadsAsNone(Framed(trailing), "a byte after the last field");
    ExpectReadsAsNone(Framed(std::span(payload).first(payload.size() - 1)), "last field cut short");
    ExpectReadsAsNone(Framed({}), "no payload");
}

// A process killed at any moment of a save leaves a file that reads back as one whole record that
// was written: never a mix of two, never a torn or empty file.
TEST(BinaryDataStream, KilledWhileSavingLeavesOneWholeRecord) {
    QuietLog quiet;
    TempDataFolder folder;
    std::mt19937 rng(99);
    std::int64_t lastSeen = -1;
    int recordsSeen = 0;
    for (int round = 0; round < 200; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (std::int64_t k = 0;; ++k) (void)BinaryDataStream::Save(Distinct(round * 1'000'000 + k), KEY);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 2500));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        if (!BinaryDataStream::Exist(KEY)) {
            ASSERT_EQ(lastSeen, -1) << "the file vanished after round " << round;
            continue;
        }
        engine::LogCapture log;
        ReadResult<GameData> read = BinaryDataStream::Read<GameData>(KEY);
        ASSERT_TRUE(read.value.has_value()) << "round " << round << ": " << read.error.message;
        const std::int64_t c = read.value->highScore;
        ASSERT_GE(c, lastSeen) << "an older record came back in round " << round;
        ExpectSameRecord(*read.value, Distinct(c));
        if (::testing::Test::HasFailure()) FAIL() << "mixed record in round " << round;
        lastSeen = c;
        ++recordsSeen;
    }
    EXPECT_GT(recordsSeen, 100);
}

}  // namespace
}  // namespace tenfold
