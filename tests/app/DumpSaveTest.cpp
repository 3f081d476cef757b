/*
 * Writes save files, or things that only look like them, and checks what the dump command prints.
 * A good file gives exit code 0, JSON on the output stream and nothing on the error stream. A bad
 * one gives 1, no output and a single error line that names the file.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include "app/DumpSave.h"
#include "game/state/BinaryDataStream.h"
#include "tests/game/state/SaveRecords.h"
#include "tests/game/state/StateTestSupport.h"

namespace tenfold {
namespace {

TEST(DumpSave, PrintsEveryFieldByNameInOrder) {
    testing::TempDataFolder folder;
    GameData record = testing::Distinct(3);
    (*record.shapeData)[2] = std::nullopt;
    record.lastCheckinDay = DateTime::FromFields(2024, 2, 29, 0, 0);
    // Above the largest signed 64-bit value, about 9.22 × 10^18, so the number survives only if it
    // is handled as unsigned all the way.
    record.userId = 18'000'000'000'000'000'000u;
    // Save returns something that tests true on failure, hence the inverted check.
    ASSERT_FALSE(BinaryDataStream::Save(record, "puzzledat"));

    std::ostringstream out, err;
    ASSERT_EQ(app::DumpSave(BinaryDataStream::FilePath("puzzledat"), out, err), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    // The ordered variant keeps the keys as printed; the plain one would sort them and hide a
    // wrong order.
    const auto json = nlohmann::ordered_json::parse(out.str());

    std::vector<std::string> names;
    // The expected names come from the record's own field visitor, so dump and record cannot drift
    // apart unnoticed. The fixed count below also fails when a field is added or removed.
    GameData::VisitFields([&names](const char* name, const auto&) { names.emplace_back(name); }, record);
    std::vector<std::string> keys;
    for (const auto& item : json.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, names);
    EXPECT_EQ(keys.size(), 50u);

    EXPECT_EQ(json["highScore"], 3);
    EXPECT_EQ(json["userId"].get<std::uint64_t>(), record.userId);
    EXPECT_EQ(json["userName"], record.userName);
    // An empty entry prints as null and an empty string as "", so the two stay distinct.
    EXPECT_EQ(json["shapeData"], nlohmann::json::parse(R"(["Shape3", "", null, "S3"])"));
    EXPECT_EQ(json["gridStatus"].size(), 100u);
    EXPECT_EQ(json["gridStatus"][0], true);
    EXPECT_EQ(json["lastCheckinDay"], "2024-02-29T00:00:00.000");
}

// Only a regular file is read, without blocking and at most the size of a save file, so a FIFO or
// a device costs nothing.
TEST(DumpSave, MissingOrBadFileIsOneErrorLine) {
    testing::TempDataFolder folder{testing_support::QUIET};
    const std::string bad = folder.path() + "/bad.dat";
    std::ofstream(bad) << "not a save file at all";
    const std::string fifo = folder.path() + "/fifo.dat";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = folder.path() + "/huge.dat";
    // The temporary stream creates the file, and the comma then yields its path; resizing
    // stretches it to 64 MiB (67,108,864 bytes) without writing the content.
    std::filesystem::resize_file((std::ofstream(huge), huge), 64 << 20);
    const std::string files[] = {folder.path() + "/missing.dat", bad, folder.path(), fifo, "/dev/zero", huge};
    for (const std::string& file : files) {
        std::ostringstream out, err;
        EXPECT_EQ(app::DumpSave(file, out, err), 1) << file;
        EXPECT_EQ(out.str(), "") << file;
        const std::string line = err.str();
        // The first newline must also be the last character, which means exactly one complete
        // line.
        EXPECT_TRUE(!line.empty() && line.find('\n') == line.size() - 1) << line;
        EXPECT_NE(line.find(file), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace tenfold
