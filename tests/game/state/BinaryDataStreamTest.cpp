#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <thread>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "SaveRecords.h"
#include "StateTestSupport.h"
#include "engine/Log.h"
#include "game/state/BinaryDataStream.h"
#include "game/state/GameData.h"

namespace tenfold {
namespace {

namespace fs = std::filesystem;
using testing::Distinct;
using testing::ExpectSameRecord;
using testing::TempDataFolder;

const std::string KEY = "puzzledat";

std::vector<std::uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A two-slot file holding payload in slot 0 (sequence 1) and nothing in slot 1.
std::vector<std::uint8_t> Framed(std::span<const std::uint8_t> payload, std::uint32_t type = GameData::SAVE_TYPE) {
    std::vector<std::uint8_t> frame;
    SaveFrame::Begin(frame);
    frame.insert(frame.end(), payload.begin(), payload.end());
    SaveFrame::Finish(frame, type, 1);
    return SaveFrame::NewFile(frame);
}

// A file of format version 1: one frame, the whole file.
std::vector<std::uint8_t> SingleFrame(std::span<const std::uint8_t> payload) {
    std::vector<std::uint8_t> file = {'T', 'F', 'S', 'V'};
    auto put = [&file](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) file.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    put(SaveFrame::SINGLE_FRAME_VERSION);
    put(GameData::SAVE_TYPE);
    put(static_cast<std::uint32_t>(payload.size()));
    std::vector<std::uint8_t> covered(file);
    covered.insert(covered.end(), payload.begin(), payload.end());
    put(SaveFrame::Crc32(std::span(covered).subspan(16), SaveFrame::Crc32(std::span(covered).first(16))));
    file.insert(file.end(), payload.begin(), payload.end());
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
    EXPECT_EQ(result.status, ReadStatus::Damaged) << what;
    EXPECT_FALSE(result.value.has_value()) << what;
    EXPECT_FALSE(result.error) << what << ": " << result.error.message;
    EXPECT_EQ(log.Count("Read file: Error: "), 1) << what;
}

ino_t InodeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_ino;
}

GameData ReadBack() {
    ReadResult<GameData> read = BinaryDataStream::Read<GameData>(KEY);
    EXPECT_EQ(read.status, ReadStatus::Ok) << read.error.message;
    return read.value ? std::move(*read.value) : GameData();
}

TEST(BinaryDataStream, RoundTripKeepsEveryFieldAndCreatesTheFolder) {
    for (bool sync : {false, true}) {
        TempDataFolder folder{testing_support::QUIET};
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
        ExpectSameRecord(ReadBack(), extreme);

        // A shorter record replaces a longer one whole.
        GameData fresh;
        ASSERT_FALSE(BinaryDataStream::Save(fresh, KEY));
        ExpectSameRecord(ReadBack(), fresh);
        EXPECT_FALSE(fs::exists(BinaryDataStream::FilePath(KEY) + ".tmp"));
    }
    BinaryDataStream::SetSyncOnSave(false);
}

// Saves after the first write in place, alternating between the two slots of the one file; each
// read returns the last record saved, and a damaged newest slot gives back the one before it.
TEST(BinaryDataStream, SavesAlternateSlotsInPlaceAndTheNewestWholeSlotIsRead) {
    TempDataFolder folder{testing_support::QUIET};
    const std::string path = BinaryDataStream::FilePath(KEY);
    ASSERT_FALSE(BinaryDataStream::Save(Distinct(1), KEY));
    const ino_t inode = InodeOf(path);
    const std::size_t size = fs::file_size(path);
    EXPECT_EQ(size, 2 * SaveFrame::SLOT_GRANULE);

    std::vector<std::uint8_t> before = FileBytes(path);
    for (std::int64_t c = 2; c <= 6; ++c) {
        ASSERT_FALSE(BinaryDataStream::Save(Distinct(c), KEY));
        EXPECT_EQ(InodeOf(path), inode) << "save " << c << " made a new file";
        EXPECT_EQ(fs::file_size(path), size);
        ExpectSameRecord(ReadBack(), Distinct(c));
        // Only the other slot changed: the one that held the newest record is left as it was.
        const std::vector<std::uint8_t> after = FileBytes(path);
        const std::size_t kept = (c % 2 == 0) ? 0 : size / 2;
        EXPECT_TRUE(std::equal(after.begin() + static_cast<std::ptrdiff_t>(kept),
                               after.begin() + static_cast<std::ptrdiff_t>(kept + size / 2),
                               before.begin() + static_cast<std::ptrdiff_t>(kept)))
            << "save " << c << " touched the slot of the newest record";
        before = after;
    }

    // Save 6 went to slot 1; damage it and save 5 in slot 0 comes back, whole.
    std::vector<std::uint8_t> torn = before;
    torn[size / 2 + SaveFrame::HEADER_BYTES + 10] ^= 0x40;
    WriteBytes(path, torn);
    ExpectSameRecord(ReadBack(), Distinct(5));
    // The next save goes to the damaged slot, never over save 5.
    ASSERT_FALSE(BinaryDataStream::Save(Distinct(7), KEY));
    ExpectSameRecord(ReadBack(), Distinct(7));
    EXPECT_TRUE(
        std::equal(before.begin(), before.begin() + static_cast<std::ptrdiff_t>(size / 2), FileBytes(path).begin()));
}

// Files of format version 1 are read, and the next save turns them into two-slot files. A record
// that outgrows its slot, or a sequence number at its end, makes a new file.
TEST(BinaryDataStream, OlderFilesAndOutgrownSlotsAreRewrittenWhole) {
    TempDataFolder folder{testing_support::QUIET};
    const std::string path = BinaryDataStream::FilePath(KEY);
    WriteBytes(path, SingleFrame(Payload(Distinct(40))));
    ExpectSameRecord(ReadBack(), Distinct(40));
    ASSERT_FALSE(BinaryDataStream::Save(Distinct(41), KEY));
    EXPECT_EQ(fs::file_size(path), 2 * SaveFrame::SLOT_GRANULE);
    ExpectSameRecord(ReadBack(), Distinct(41));

    GameData longName = Distinct(42);
    longName.userName.assign(3000, 'n');
    ASSERT_FALSE(BinaryDataStream::Save(longName, KEY));
    EXPECT_EQ(fs::file_size(path), 2 * 4 * SaveFrame::SLOT_GRANULE);
    ExpectSameRecord(ReadBack(), longName);
    ASSERT_FALSE(BinaryDataStream::Save(Distinct(43), KEY));  // a smaller record stays in the big slots
    ExpectSameRecord(ReadBack(), Distinct(43));

    std::vector<std::uint8_t> frame;
    SaveFrame::Begin(frame);
    const std::vector<std::uint8_t> payload = Payload(Distinct(44));
    frame.insert(frame.end(), payload.begin(), payload.end());
    SaveFrame::Finish(frame, GameData::SAVE_TYPE, SaveFrame::MAX_SEQUENCE);
    WriteBytes(path, SaveFrame::NewFile(frame));
    ASSERT_FALSE(BinaryDataStream::Save(Distinct(45), KEY));
    ExpectSameRecord(ReadBack(), Distinct(45));
    EXPECT_EQ(SaveFrame::Inspect(FileBytes(path)).newestSequence, 1u);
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
    TempDataFolder folder{testing_support::QUIET};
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
        {"name larger than a save file", [](GameData& r) { r.userName.assign(SaveFrame::MAX_FRAME_BYTES, 'x'); }},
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

// Whatever stands at the save's place or in its way, a save neither hangs nor writes through a
// link: it fails with a message or writes a file of its own.
TEST(BinaryDataStream, SaveNeverWritesThroughALinkOrIntoAnythingButAFile) {
    struct Case {
        const char* what;
        void (*block)(const TempDataFolder&);
        bool saves;
    };
    static std::string victimPath;  // a file no save may write to
    const Case cases[] = {
        {"saves is a regular file", [](const TempDataFolder& f) { WriteBytes(f.saves(), {0}); }, false},
        {"the save file is a folder",
         [](const TempDataFolder&) { fs::create_directories(BinaryDataStream::FilePath(KEY) + "/x"); }, false},
        {"data folder is a regular file",
         [](const TempDataFolder& f) {
             WriteBytes(f.path() + "/file", {0});
             engine::Application::SetPersistentDataPath(f.path() + "/file");
         },
         false},
        {"the save file is a FIFO",
         [](const TempDataFolder& f) {
             fs::create_directories(f.saves());
             ASSERT_EQ(::mkfifo(BinaryDataStream::FilePath(KEY).c_str(), 0600), 0);
         },
         false},
        {"the save file is a link to another file",
         [](const TempDataFolder& f) {
             fs::create_directories(f.saves());
             fs::create_symlink(victimPath, BinaryDataStream::FilePath(KEY));
         },
         false},
        {"the temporary file is a link to another file",
         [](const TempDataFolder& f) {
             fs::create_directories(f.saves());
             fs::create_symlink(victimPath, BinaryDataStream::FilePath(KEY) + ".tmp");
         },
         true},
    };
    for (const Case& c : cases) {
        TempDataFolder folder{testing_support::QUIET};
        victimPath = folder.path() + "/victim";
        WriteBytes(victimPath, {'k', 'e', 'e', 'p'});
        c.block(folder);
        engine::LogCapture log;
        const FileError error = BinaryDataStream::Save(Distinct(1), KEY);
        EXPECT_EQ(static_cast<bool>(error), !c.saves) << c.what << ": " << error.message;
        EXPECT_FALSE(log.Contains("Save file: Error: ")) << c.what;
        EXPECT_FALSE(fs::exists(BinaryDataStream::FilePath(KEY) + ".tmp")) << c.what;
        EXPECT_EQ(FileBytes(victimPath), (std::vector<std::uint8_t>{'k', 'e', 'e', 'p'})) << c.what;
        EXPECT_EQ(BinaryDataStream::Read<GameData>(KEY).value.has_value(), c.saves) << c.what;
    }
}

// Only content is judged as damage; what keeps a file from being read at all is told apart from
// its absence, because it may hold the player's record.
TEST(BinaryDataStream, ReadTellsMissingFromUnreadableFromAnotherRecordType) {
    struct Case {
        const char* what;
        void (*make)(const TempDataFolder&);
        ReadStatus status;
    };
    const Case cases[] = {
        {"no file", [](const TempDataFolder&) {}, ReadStatus::Missing},
        {"saves is a regular file", [](const TempDataFolder& f) { WriteBytes(f.saves(), {0}); }, ReadStatus::Missing},
        {"the save file is a folder",
         [](const TempDataFolder&) { fs::create_directories(BinaryDataStream::FilePath(KEY)); },
         ReadStatus::Unreadable},
        {"the save file is a FIFO",
         [](const TempDataFolder& f) {
             fs::create_directories(f.saves());
             ASSERT_EQ(::mkfifo(BinaryDataStream::FilePath(KEY).c_str(), 0600), 0);
         },
         ReadStatus::Unreadable},
        {"the save file is a link to a save",
         [](const TempDataFolder& f) {
             ASSERT_FALSE(BinaryDataStream::Save(Distinct(2), KEY));
             fs::rename(BinaryDataStream::FilePath(KEY), f.path() + "/elsewhere.dat");
             fs::create_symlink(f.path() + "/elsewhere.dat", BinaryDataStream::FilePath(KEY));
         },
         ReadStatus::Unreadable},
        {"an intact file of another record type",
         [](const TempDataFolder&) {
             WriteBytes(BinaryDataStream::FilePath(KEY), Framed(Payload(GameData()), 0x4B4E5552));
         },
         ReadStatus::OtherType},
    };
    for (const Case& c : cases) {
        TempDataFolder folder{testing_support::QUIET};
        c.make(folder);
        engine::LogCapture log;
        ReadResult<GameData> read = BinaryDataStream::Read<GameData>(KEY);
        EXPECT_EQ(read.status, c.status) << c.what;
        EXPECT_FALSE(read.value) << c.what;
        EXPECT_TRUE(read.error) << c.what;
        EXPECT_FALSE(log.Contains("Read file: Error: ")) << c.what;
    }
}

TEST(BinaryDataStream, DamagedFilesReadAsNone) {
    TempDataFolder folder{testing_support::QUIET};
    const std::vector<std::uint8_t> good = Framed(Payload(Distinct(77)));
    const std::size_t frameBytes = SaveFrame::HEADER_BYTES + Payload(Distinct(77)).size();

    ExpectReadsAsNone({}, "empty");
    std::mt19937 rng(2024);
    for (std::size_t size : {std::size_t{7}, std::size_t{20}, good.size(), std::size_t{5000}}) {
        std::vector<std::uint8_t> noise(size);
        for (auto& b : noise) b = static_cast<std::uint8_t>(rng());
        ExpectReadsAsNone(noise, "random, " + std::to_string(size) + " bytes");
    }
    for (std::size_t length : {std::size_t{1}, SaveFrame::HEADER_BYTES - 1, SaveFrame::HEADER_BYTES,
                               SaveFrame::HEADER_BYTES + 1, frameBytes - 1, frameBytes, good.size() - 1}) {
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
    std::vector<std::uint8_t> older = SingleFrame(Payload(Distinct(3)));
    older.pop_back();
    ExpectReadsAsNone(older, "version 1 file cut short");

    // Every single-bit error in the only whole record is caught; outside it (the empty slot, the
    // unused rest of the slot) it changes nothing.
    for (std::size_t bit = 0; bit < good.size() * 8; ++bit) {
        std::vector<std::uint8_t> flipped = good;
        flipped[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
        if (bit / 8 < frameBytes) {
            ExpectReadsAsNone(flipped, "bit " + std::to_string(bit) + " flipped");
        } else if (bit % 97 == 0) {  // a sample: reading every one would only repeat this
            WriteBytes(BinaryDataStream::FilePath(KEY), flipped);
            ExpectSameRecord(ReadBack(), Distinct(77));
        }
        if (::testing::Test::HasFailure()) break;
    }
}

// A file can carry a valid checksum and still lie; the decoder checks every claim against the
// bytes that are there, so none of these allocate or read beyond the file.
TEST(BinaryDataStream, HostilePayloadInAnIntactFrameReadsAsNone) {
    TempDataFolder folder{testing_support::QUIET};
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

// A damaged file is moved aside under a dated name in its folder; the newest few are kept.
TEST(BinaryDataStream, SetAsideKeepsTheLatestFewUnderDatedNames) {
    TempDataFolder folder{testing_support::QUIET};
    testing::ScopedTimeZone utc("UTC");
    testing::ScopedClock clock(1'798'000'000'000);  // 2026-12-23 04:26:40 UTC
    std::vector<std::string> moved;
    for (int i = 0; i < 7; ++i) {
        WriteBytes(BinaryDataStream::FilePath(KEY), {static_cast<std::uint8_t>(i)});
        std::string to;
        ASSERT_FALSE(BinaryDataStream::SetAside(KEY, to));
        EXPECT_FALSE(fs::exists(BinaryDataStream::FilePath(KEY)));
        EXPECT_EQ(FileBytes(to), (std::vector<std::uint8_t>{static_cast<std::uint8_t>(i)}));
        moved.push_back(to);
        if (i == 3) clock.clock().Advance(61'000);
    }
    // Two in the same millisecond get the next free one.
    EXPECT_EQ(fs::path(moved[0]).filename(), "puzzledat.damaged-20261223-042640.000.dat");
    EXPECT_EQ(fs::path(moved[1]).filename(), "puzzledat.damaged-20261223-042640.001.dat");
    EXPECT_EQ(fs::path(moved[4]).filename(), "puzzledat.damaged-20261223-042741.000.dat");
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder.saves())) left.push_back(entry.path().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, std::vector<std::string>(moved.begin() + 2, moved.end()));
}

// A process killed at any moment of a save leaves a file that reads back as one whole record that
// was written: never a mix of two, never a torn or empty file, never an older record than the last
// one seen. TENFOLD_KILL_ROUNDS sets the number of kills (scripts/kill-saves.sh runs 10,000).
TEST(BinaryDataStream, KilledWhileSavingLeavesOneWholeRecord) {
    TempDataFolder folder{testing_support::QUIET};
    int rounds = 200;
    if (const char* env = std::getenv("TENFOLD_KILL_ROUNDS")) rounds = std::max(1, std::atoi(env));
    std::mt19937 rng(99);
    std::int64_t lastSeen = -1;
    int recordsSeen = 0;
    int notWhole = 0;
    for (int round = 0; round < rounds; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (std::int64_t k = 0;; ++k) (void)BinaryDataStream::Save(Distinct(round * 1'000'000LL + k), KEY);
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
        if (!read.value) {
            ++notWhole;
            ADD_FAILURE() << "round " << round << ": no whole record: " << read.error.message;
            break;
        }
        const std::int64_t c = read.value->highScore;
        ASSERT_GE(c, lastSeen) << "an older record came back in round " << round;
        ExpectSameRecord(*read.value, Distinct(c));
        if (::testing::Test::HasFailure()) FAIL() << "mixed record in round " << round;
        lastSeen = c;
        ++recordsSeen;
    }
    std::printf("kill test: %d kills, %d whole records read, %d torn or mixed\n", rounds, recordsSeen, notWhole);
    EXPECT_GT(recordsSeen, rounds / 2);
}

}  // namespace
}  // namespace tenfold
