/*
 * Checks the two file operations against a real temporary folder: a capped read that accepts
 * regular files only, and a write that goes through a temporary name beside the target. The read
 * test is a table of paths with the status and text each must give. The write tests put an
 * obstacle in the way, a planted link or a missing folder, and then look at what is on disk or in
 * the returned message, where an empty message means success.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/TempDataFolder.h"
#include "engine/FileSystem.h"

namespace {

using engine::FileSystem;
using Status = FileSystem::Status;

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// read straight away.
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST(FileSystem, ReadsOnlyRegularFilesWithinTheCapWithoutBlocking) {
    testing_support::TempDataFolder folder;
    const std::string dir = folder.path();
    WriteText(dir + "/small", "hello");
    // One byte over the cap of 100 passed to the read below.
    WriteText(dir + "/big", std::string(101, 'x'));
    ASSERT_EQ(::mkfifo((dir + "/fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(dir + "/folder");
    std::filesystem::create_symlink(dir + "/small", dir + "/link");

    struct Case {
        std::string path;
        bool followSymlink;
        Status expected;
        std::string text;
    };
    const Case cases[] = {
        {dir + "/small", true, Status::Ok, "hello"},
        {dir + "/missing", true, Status::Missing, ""},
        {dir + "/big", true, Status::TooLarge, ""},
        {dir + "/fifo", true, Status::NotRegular, ""},  // would hang a blocking open
        {dir + "/folder", true, Status::NotRegular, ""},
        {"/dev/zero", true, Status::NotRegular, ""},  // endless
        {dir + "/link", true, Status::Ok, "hello"},
        {dir + "/link", false, Status::NotRegular, ""},
    };
    for (const Case& c : cases) {
        // The old content shows that a failed read empties the output instead of leaving it as it
        // was.
        std::string out = "stale";
        FileSystem::ReadResult result = FileSystem::ReadRegularFile(c.path, 100, out, c.followSymlink);
        EXPECT_EQ(result.status, c.expected) << c.path;
        EXPECT_EQ(out, c.text) << c.path;
        if (c.expected != Status::Ok) {
            EXPECT_NE(result.message.find(c.path), std::string::npos) << result.message;
        }
    }
}

TEST(FileSystem, AtomicWriteNeverWritesThroughALinkAtTheTemporaryName) {
    testing_support::TempDataFolder folder;
    const std::string target = folder.path() + "/prefs.txt";
    const std::string victim = folder.path() + "/victim";
    WriteText(victim, "keep me");
    // A write that simply opened the temporary name would follow this link and overwrite the
    // victim.
    std::filesystem::create_symlink(victim, target + ".tmp");

    EXPECT_EQ(FileSystem::WriteFileAtomically(target, "a=1\n"), "");

    std::string out;
    ASSERT_TRUE(FileSystem::ReadRegularFile(target, 100, out));
    EXPECT_EQ(out, "a=1\n");
    ASSERT_TRUE(FileSystem::ReadRegularFile(victim, 100, out));
    EXPECT_EQ(out, "keep me");
    // exists follows links and the victim is still there, so false means the link itself is gone.
    EXPECT_FALSE(std::filesystem::exists(target + ".tmp"));
}

TEST(FileSystem, AtomicWriteReportsAFolderItCannotWriteIn) {
    testing_support::TempDataFolder folder;
    const std::string target = folder.path() + "/no/such/folder/file";
    EXPECT_NE(FileSystem::WriteFileAtomically(target, "x").find("cannot open"), std::string::npos);
}

}  // namespace
