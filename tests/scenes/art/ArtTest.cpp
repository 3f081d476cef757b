// The art the scenes draw: sprite sizes and shapes, the cache, and every icon file.
#include <cstdint>
#include <filesystem>
#include <string>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "common/ScopedEngineContext.h"
#include "common/TempDataFolder.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "scenes/art/Art.h"

namespace {

using scenes::art::Palette;

// Reads one pixel's alpha from a generated sprite, whose pixels are stored row by row as 32-bit
// values with alpha in the lowest byte; there is no bounds check. The tests cover the two kinds of
// art: shapes drawn in memory, checked by their pixels and by whether equal requests share a
// sprite, and icons, which carry a path and a size and are rasterised here through SDL_image.
// Tests that set an assets path do so inside a fresh engine context, and those that count log
// lines start the capture before asking for the first icon.
std::uint32_t AlphaAt(const engine::Sprite& sprite, int x, int y) {
    return sprite.pixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(sprite.width()) +
                           static_cast<std::size_t>(x)] &
           0xffu;
}

// A fresh engine context whose asset folder is the source tree's, for one test.
class SourceAssets {
public:
    // The context member is constructed before this body runs, so the path is set in the fresh
    // context and not in the one around it.
    SourceAssets() { engine::Application::SetAssetsPath(std::string(TENFOLD_SOURCE_DIR) + "/assets"); }

private:
    testing_support::ScopedEngineContext _context;
};

TEST(Art, SpritesAreTheRequestedSizeSolidInsideAndClearAtRoundedCorners) {
    struct Case {
        const char* what;
        engine::SpritePtr sprite;
        int width, height;
        bool solidCentre;
    };
    // The first block passes no size, which pins the default at 96. The glow is the only shape not
    // required to be fully opaque in the middle.
    const Case cases[] = {
        {"block", scenes::art::Block(Palette::RED), 96, 96, true},
        {"small block", scenes::art::Block(Palette::CYAN, 42), 42, 42, true},
        {"panel", scenes::art::RoundedRect(300, 80, 40, Palette::PANEL), 300, 80, true},
        {"framed panel", scenes::art::RoundedRect(200, 120, 24, Palette::PANEL, Palette::PANEL_BORDER, 4), 200, 120,
         true},
        {"circle", scenes::art::Circle(64, Palette::GOLD), 64, 64, true},
        {"glow", scenes::art::Glow(128, Palette::GOLD), 128, 128, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.sprite, nullptr);
        // The size checks are fatal because the pixel reads below use the expected size: on a
        // smaller sprite they could run past the end of the pixels.
        ASSERT_EQ(c.sprite->width(), c.width);
        ASSERT_EQ(c.sprite->height(), c.height);
        // For even sizes this is the pixel just right of and below the exact middle, such as 48 in
        // a row numbered 0 to 95.
        const std::uint32_t centre = AlphaAt(*c.sprite, c.width / 2, c.height / 2);
        if (c.solidCentre) {
            EXPECT_EQ(centre, 255u);
        } else {
            EXPECT_GT(centre, 200u);
        }
        // Opposite corners must be fully transparent, so a shape that fills its rectangle to the
        // edge fails.
        EXPECT_EQ(AlphaAt(*c.sprite, 0, 0), 0u);
        EXPECT_EQ(AlphaAt(*c.sprite, c.width - 1, c.height - 1), 0u);
    }
}

TEST(Art, TransparentEdgePixelsKeepTheShapeColour) {
    // Linear filtering blends towards these pixels; black ones would draw a dark fringe.
    const auto circle = scenes::art::Circle(64, engine::Color::White());
    // Pixel 0 is the top-left corner, outside the circle. Its colour bytes are still white, and
    // only the low alpha byte is zero.
    EXPECT_EQ(circle->pixels()[0], 0xffffff00u);
}

TEST(Art, SameArgumentsShareOneSprite) {
    const auto red = scenes::art::Block(Palette::RED);
    // Compares the pointers, not the pixels: passing the default size explicitly must find the
    // same cached sprite as leaving it out.
    EXPECT_EQ(scenes::art::Block(Palette::RED, 96), red);
    EXPECT_NE(scenes::art::Block(Palette::RED, 48), red);
    EXPECT_NE(scenes::art::Block(Palette::BLUE), red);
    const auto framed = scenes::art::RoundedRect(100, 60, 12, Palette::PANEL, Palette::PANEL_BORDER, 3);
    EXPECT_EQ(scenes::art::RoundedRect(100, 60, 12, Palette::PANEL, Palette::PANEL_BORDER, 3), framed);
    // The border's width counts as part of the request, and so does having a border at all, as the
    // next line checks.
    EXPECT_NE(scenes::art::RoundedRect(100, 60, 12, Palette::PANEL, Palette::PANEL_BORDER, 4), framed);
    EXPECT_NE(scenes::art::RoundedRect(100, 60, 12, Palette::PANEL), framed);
}

TEST(Art, EveryIconFileRasterisesToVisiblePixels) {
    SourceAssets assets;
    for (const char* name :
         {"key", "chest", "cup", "rotate", "hand", "star", "gear", "trophy", "home", "replay", "sound", "music"}) {
        SCOPED_TRACE(name);
        const auto icon = scenes::art::Icon(name, 64);
        // Fatal because a fallback tile is not backed by a file that could be opened below.
        ASSERT_TRUE(icon->fromFile());
        SDL_RWops* rw = SDL_RWFromFile(icon->path().c_str(), "rb");
        ASSERT_NE(rw, nullptr);
        SDL_Surface* loaded = IMG_LoadSizedSVG_RW(rw, icon->width(), icon->height());
        // The loader leaves the stream open, so it is closed here, before the assertion that could
        // leave the test early.
        SDL_RWclose(rw);
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        // RGBA32 means the byte order R, G, B, A on every machine, which is why byte 3 of each
        // pixel is its alpha in the count below. The conversion makes a new surface, so the loaded
        // one is freed separately.
        SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(surface->w, 64);
        EXPECT_EQ(surface->h, 64);
        // Counts fully opaque pixels only, leaving out soft edges. The count must exceed 64 * 64 /
        // 5, which is 819 of 4096 in whole numbers.
        int opaque = 0;
        for (int y = 0; y < surface->h; ++y) {
            // Rows are stepped by the pitch in bytes, which may be larger than four times the
            // width because of padding.
            const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
            for (int x = 0; x < surface->w; ++x) opaque += row[x * 4 + 3] == 255 ? 1 : 0;
        }
        SDL_FreeSurface(surface);
        // A bold icon covers a good share of its square; a broken file draws nothing.
        EXPECT_GT(opaque, 64 * 64 / 5);
    }
}

TEST(Art, UnknownIconLogsOnceAndFallsBackToAPlainTile) {
    SourceAssets assets;
    engine::LogCapture log;
    const auto first = scenes::art::Icon("no-such-icon", 64);
    // A second size of the same unknown name: the complaint is made once per name, not once per
    // size, while each tile keeps the size asked for.
    const auto other = scenes::art::Icon("no-such-icon", 32);
    EXPECT_EQ(log.Count("no-such-icon"), 1);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->fromFile());
    EXPECT_EQ(first->width(), 64);
    EXPECT_EQ(other->width(), 32);
}

TEST(Art, AMissingIconFileIsAWarningAndAPlainTile) {
    // Assets found somewhere without their icons: the game still draws, with plain tiles.
    const testing_support::TempDataFolder folder;  // and a fresh engine context
    const std::filesystem::path dir = folder.path();
    std::filesystem::create_directories(dir / "icons" / "gear.svg");  // a folder where a file should be
    engine::Application::SetAssetsPath(dir.string());
    engine::LogCapture log;
    // "key" has no entry in the folder at all, while "gear" exists but is a directory. Both must
    // count as missing, so a check that something exists at the path would not be enough.
    for (const char* name : {"key", "gear"}) {
        SCOPED_TRACE(name);
        const auto icon = scenes::art::Icon(name, 48);
        ASSERT_NE(icon, nullptr);
        EXPECT_FALSE(icon->fromFile());
        EXPECT_EQ(icon->width(), 48);
        const std::string line = "Art: icon file missing: " + (dir / "icons" / name).string() + ".svg";
        EXPECT_EQ(log.Count(line), 1);
    }
    // Nothing captured may be more or less severe than a warning, including any line beyond the
    // two counted above.
    for (const auto& [level, line] : log.Lines()) EXPECT_EQ(level, engine::LogLevel::Warning) << line;
}

}  // namespace
