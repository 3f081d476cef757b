/*
 * Checks which preferences reach the disk and how a damaged file is read. PlayerPrefs is used
 * through static calls, so a test opens a file in its temporary folder, changes values, and opens
 * the same path again to see what was stored. No test calls a separate save step: a value set or
 * deleted must be in the file by the next Open.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "common/TempDataFolder.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

TEST(PlayerPrefs, ValuesSurviveAReopen) {
    testing_support::TempDataFolder folder;  // and a fresh context: no preferences carry over
    fs::path file = fs::path(folder.path()) / "roundtrip.prefs";
    PlayerPrefs::Open(file.string());
    EXPECT_FALSE(PlayerPrefs::HasKey("IsShowPrivacyPolicyComplete"));
    // The 7 differs from the value stored next, so it can only come from the default argument.
    EXPECT_EQ(PlayerPrefs::GetInt("IsShowPrivacyPolicyComplete", 7), 7);
    PlayerPrefs::SetInt("IsShowPrivacyPolicyComplete", 1);
    PlayerPrefs::SetInt("Is_Hide_Open_Ads", -3);
    PlayerPrefs::Open(file.string());
    EXPECT_EQ(PlayerPrefs::GetInt("IsShowPrivacyPolicyComplete"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Is_Hide_Open_Ads"), -3);
    PlayerPrefs::DeleteKey("Is_Hide_Open_Ads");
    PlayerPrefs::Open(file.string());
    EXPECT_FALSE(PlayerPrefs::HasKey("Is_Hide_Open_Ads"));
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
}

TEST(PlayerPrefs, CorruptLinesAreReportedWithFileAndLineAndSkipped) {
    testing_support::TempDataFolder folder;
    fs::path file = fs::path(folder.path()) / "corrupt.prefs";
    {
        std::ofstream out(file, std::ios::binary);
        out << "good=5\n\x01\x02garbage\nnumber=12abc\n=4\nhuge=99999999999999\nalso=-2\n";
    }
    LogCapture log;
    PlayerPrefs::Open(file.string());
    EXPECT_EQ(PlayerPrefs::GetInt("good"), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("also"), -2);
    EXPECT_FALSE(PlayerPrefs::HasKey("number"));
    EXPECT_FALSE(PlayerPrefs::HasKey("huge"));
    EXPECT_EQ(log.Count(file.string() + ":"), 4);
    EXPECT_TRUE(log.Contains(file.string() + ":2:"));
}

TEST(PlayerPrefs, ALinkAtTheTemporaryNameIsNeverWrittenThrough) {
    testing_support::TempDataFolder folder;
    fs::path file = fs::path(folder.path()) / "linked.prefs";
    fs::path target = fs::path(folder.path()) / "precious.txt";
    {
        std::ofstream out(target, std::ios::binary);
        out << "keep me\n";
    }
    // The link sits at the name of the temporary file. A plain open for writing would follow it
    // and overwrite precious.txt.
    fs::create_symlink(target, file.string() + ".tmp");
    PlayerPrefs::Open(file.string());
    PlayerPrefs::SetInt("sound", 1);

    std::ifstream precious(target, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(precious)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "keep me\n");
    // If the link itself were renamed into place, the preferences file would point at precious.txt
    // from then on.
    EXPECT_FALSE(fs::is_symlink(file));
    PlayerPrefs::Open(file.string());
    EXPECT_EQ(PlayerPrefs::GetInt("sound"), 1);
}

}  // namespace
