// Every reader of a file from outside (preferences, config, piece catalogue, font, script) given
// what is not a small regular file: each refuses it at once, without blocking or reading it whole,
// and says which file and why.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/ConfigFile.h"
#include "app/ScenarioScript.h"
#include "common/TempDataFolder.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/sdl/DefaultFont.h"
#include "game/board/ShapeCatalogue.h"

namespace {

namespace fs = std::filesystem;

struct Reader {
    const char* name;
    // Reads path and returns the message it gave about it.
    std::function<std::string(const std::string& path)> read;
};

std::vector<Reader> EveryReader() {
    return {
        {"preferences",
         [](const std::string& path) {
             engine::LogCapture log;
             engine::PlayerPrefs::Open(path);
             return log.Lines().empty() ? "" : log.Lines().front().second;
         }},
        {"config",
         [](const std::string& path) {
             std::string why;
             return app::LoadConfigFile(path, &why) == app::ConfigLoad::Unreadable ? why : "loaded?";
         }},
        {"catalogue", [](const std::string& path) { return tenfold::ShapeCatalogue::LoadFile(path).readError; }},
        {"font",
         [](const std::string& path) {
             std::vector<unsigned char> bytes;
             return engine::ReadFontFile(path, bytes);
         }},
        {"script", [](const std::string& path) { return app::LoadScript(path).error; }},
    };
}

class HostileFiles : public ::testing::Test {
protected:
    testing_support::TempDataFolder _folder{testing_support::QUIET};  // and a fresh engine context
    fs::path _dir = _folder.path();
};

TEST_F(HostileFiles, EveryReaderRefusesWhatIsNotASmallRegularFile) {
    ASSERT_FALSE(_dir.empty());
    const std::string fifo = (_dir / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);  // opening it for reading would wait for a writer
    const std::string folder = (_dir / "folder").string();
    fs::create_directory(folder);
    // Sparse, so the test costs no disk: larger than every reader's cap (the font's is the largest).
    const std::string huge = (_dir / "huge").string();
    {
        const int fd = ::open(huge.c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(engine::MAX_FONT_BYTES) + 1), 0);
        ::close(fd);
    }
    struct File {
        std::string path;
        std::string reason;
    };
    const File files[] = {
        {fifo, "not a regular file"},
        {"/dev/zero", "not a regular file"},  // endless
        {folder, "not a regular file"},
        {huge, "larger than"},
    };
    for (const Reader& reader : EveryReader()) {
        for (const File& file : files) {
            SCOPED_TRACE(std::string(reader.name) + " on " + file.path);
            const std::string said = reader.read(file.path);
            EXPECT_NE(said.find(file.path + ": " + file.reason), std::string::npos) << said;
        }
    }
}

}  // namespace
