// The game as a player gets it: installed into a prefix with `cmake --install`, and packaged as a
// .deb with cpack. Both start from this build tree.
#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "common/RenderTestSupport.h"
#include "e2e/RunApp.h"
#include "scenes/BoardBuilder.h"

namespace {

namespace fs = std::filesystem;
using e2e::FreshFolder;
using e2e::ReadText;
using e2e::RunCommand;
using e2e::RunTenfold;

const std::string APP_ID = TENFOLD_APP_ID;
const int ICON_SIZES[] = {48, 64, 128, 256};

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Every file a package or an install holds, relative to its prefix.
std::set<std::string> ExpectedFiles() {
    std::set<std::string> files = {
        "bin/tenfold",
        "share/applications/" + APP_ID + ".desktop",
        "share/metainfo/" + APP_ID + ".metainfo.xml",
        "share/icons/hicolor/scalable/apps/" + APP_ID + ".svg",
    };
    for (const int size : ICON_SIZES) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        files.insert("share/icons/hicolor/" + folder + "/apps/" + APP_ID + ".png");
    }
    const fs::path assets = fs::path(TENFOLD_SOURCE_DIR) / "assets";
    for (const auto& entry : fs::recursive_directory_iterator(assets)) {
        if (entry.is_regular_file())
            files.insert("share/tenfold/assets/" + fs::relative(entry.path(), assets).string());
    }
    return files;
}

std::string ExecLine(const fs::path& desktopEntry) {
    std::istringstream lines(ReadText(desktopEntry));
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("Exec=", 0) == 0) return line;
    }
    return {};
}

// Bright pixels (block faces) within 90 px of a tray slot's home in a 1080 x 1920 screenshot (the
// hold frame's rim lies further out). A dealt piece, centred there, covers at least one 44-unit
// square; an empty slot shows only the dark tray.
int BrightPixelsAtSlot(const render_test::Image& shot, engine::Vec2 slot) {
    const engine::Vec2 centre = scenes::BoardLayout::TRAY_POSITION + slot;
    const int x = render_test::PixelX(centre.x), y = render_test::PixelY(centre.y), half = 90;
    return render_test::FindBright([&](int px, int py) { return shot.At(px, py); }, x - half, y - half, x + half,
                                   y + half, 110)
        .count;
}

TEST(Install, TheInstalledGameRunsFromAnyFolderAndDealsItsTray) {
    const fs::path dir = FreshFolder("install");
    const fs::path prefix = dir / "prefix";
    const e2e::RunResult install =
        RunCommand(Quoted(TENFOLD_CMAKE) + " --install " + Quoted(TENFOLD_BUILD_DIR) + " --prefix " + Quoted(prefix));
    ASSERT_EQ(install.exitCode, 0) << install.output;
    for (const std::string& file : ExpectedFiles()) EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    const fs::path binary = prefix / "bin" / "tenfold";
    EXPECT_EQ(ExecLine(prefix / "share/applications" / (APP_ID + ".desktop")), "Exec=\"" + binary.string() + "\"");

    // A working folder with nothing of ours in it, no assets override, a fresh data folder; the
    // run opens the game scene itself, whose tray this test looks at.
    const fs::path elsewhere = dir / "elsewhere";
    fs::create_directories(elsewhere);
    const fs::path data = dir / "data";
    const e2e::RunResult run = RunTenfold(
        "--headless --seed 3 --scene Game --data-dir " + Quoted(data) + " --screenshot shot.png --frames 120",
        "-u TENFOLD_ASSETS -C " + Quoted(elsewhere), Quoted(binary));
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // The record says which slots were dealt; the screenshot must show pieces there and only there.
    const e2e::RunResult dump = RunTenfold("--dump-save --data-dir " + Quoted(data), "", Quoted(binary));
    ASSERT_EQ(dump.exitCode, 0) << dump.output;
    const nlohmann::json tray = nlohmann::json::parse(dump.output)["shapeData"];
    render_test::Image shot;
    ASSERT_TRUE(render_test::LoadPng((elsewhere / "shot.png").string(), shot));
    ASSERT_EQ(shot.width, 1080);
    ASSERT_EQ(shot.height, 1920);
    int dealt = 0;
    for (std::size_t slot = 0; slot < 3; ++slot) {
        const int bright = BrightPixelsAtSlot(shot, scenes::BoardLayout::SLOT_POSITIONS[slot]);
        if (tray[slot].is_string()) {
            ++dealt;
            EXPECT_GT(bright, 600) << "slot " << slot << " holds " << tray[slot];
        } else {
            EXPECT_LT(bright, 50) << "slot " << slot << " is empty";
        }
    }
    EXPECT_GE(dealt, 1) << dump.output;
    EXPECT_LT(BrightPixelsAtSlot(shot, scenes::BoardLayout::HOLD_POSITION), 50) << "the hold slot starts empty";
}

TEST(Package, TheDebHoldsTheGameItsDataAndDesktopFilesAndDependsOnItsLibraries) {
    const fs::path dir = FreshFolder("package");
    const e2e::RunResult pack =
        RunCommand(Quoted(TENFOLD_CPACK) + " -G DEB --config " +
                   Quoted(fs::path(TENFOLD_BUILD_DIR) / "CPackConfig.cmake") + " -B " + Quoted(dir));
    ASSERT_EQ(pack.exitCode, 0) << pack.output;
    std::vector<fs::path> debs;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() == ".deb") debs.push_back(entry.path());
    }
    ASSERT_EQ(debs.size(), 1u) << pack.output;
    const fs::path deb = debs[0];

    // The package's files (folders aside) are exactly the game's, under /usr.
    const e2e::RunResult list = RunCommand("dpkg-deb -c " + Quoted(deb));
    ASSERT_EQ(list.exitCode, 0) << list.output;
    std::set<std::string> files;
    std::istringstream lines(list.output);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == 'd') continue;
        const std::string path = line.substr(line.rfind(' ') + 1);
        EXPECT_EQ(path.rfind("./usr/", 0), 0u) << path;
        files.insert(path.substr(std::min(path.size(), std::string("./usr/").size())));
    }
    EXPECT_EQ(files, ExpectedFiles()) << list.output;

    // Depends comes from the linked libraries (dpkg-shlibdeps), plus the fonts read at run time.
    const e2e::RunResult depends = RunCommand("dpkg-deb -f " + Quoted(deb) + " Depends");
    ASSERT_EQ(depends.exitCode, 0) << depends.output;
    for (const char* package : {"libc6", "libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "libsdl2-image-2.0-0",
                                "libsdl2-mixer-2.0-0", "libcurl4", "fonts-dejavu-core"}) {
        EXPECT_NE(depends.output.find(package), std::string::npos) << package << " in " << depends.output;
    }

    // What it unpacks is valid: the entry starts /usr/bin/tenfold, the icons have their sizes.
    const fs::path root = dir / "root";
    const e2e::RunResult unpack = RunCommand("dpkg-deb -x " + Quoted(deb) + " " + Quoted(root));
    ASSERT_EQ(unpack.exitCode, 0) << unpack.output;
    const fs::path entry = root / "usr/share/applications" / (APP_ID + ".desktop");
    EXPECT_EQ(ExecLine(entry), "Exec=\"/usr/bin/tenfold\"");
    const e2e::RunResult entryCheck = RunCommand("desktop-file-validate " + Quoted(entry));
    EXPECT_TRUE(entryCheck.exitCode == 0 && entryCheck.output.empty()) << entryCheck.output;
    const e2e::RunResult metainfoCheck = RunCommand("appstreamcli validate --no-net " +
                                                    Quoted(root / "usr/share/metainfo" / (APP_ID + ".metainfo.xml")));
    EXPECT_EQ(metainfoCheck.exitCode, 0) << metainfoCheck.output;
    for (const int size : ICON_SIZES) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        render_test::Image icon;
        ASSERT_TRUE(render_test::LoadPng(
            (root / "usr/share/icons/hicolor" / folder / "apps" / (APP_ID + ".png")).string(), icon));
        EXPECT_EQ(icon.width, size);
        EXPECT_EQ(icon.height, size);
    }
}

}  // namespace
