// The rotation part of the game screen: where the button sits, and what the three looks and the
// icons look like when drawn. Set TENFOLD_SCREENSHOT_DIR to keep the pictures for a look.
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/Node.h"
#include "scenes/RotationBuilder.h"
#include "scenes/art/Art.h"
#include "tests/game/rotation/RotationTestSupport.h"
#include "tests/scenes/WorldBox.h"

namespace tenfold {
namespace {

using scene_test::Box;
using scene_test::WorldBox;

unsigned Channel(unsigned rgb, int shift) { return (rgb >> shift) & 0xffu; }

// Close to a colour, channel by channel (anti-aliasing and shading move them a little).
bool NearWithin(unsigned rgb, engine::Color expected, unsigned tolerance) {
    const auto want = [](float v) { return static_cast<unsigned>(v * 255 + 0.5f); };
    const unsigned got[] = {Channel(rgb, 16), Channel(rgb, 8), Channel(rgb, 0)};
    const unsigned exp[] = {want(expected.r), want(expected.g), want(expected.b)};
    for (int i = 0; i < 3; ++i) {
        if ((got[i] > exp[i] ? got[i] - exp[i] : exp[i] - got[i]) > tolerance) return false;
    }
    return true;
}

bool Near(unsigned rgb, engine::Color expected) { return NearWithin(rgb, expected, 40); }

struct RotationBuilderTest : testing::RotationFixture {
    std::string shots;

    void SetUp() override {
        RotationFixture::SetUp();
        const char* dir = std::getenv("TENFOLD_SCREENSHOT_DIR");
        shots = dir != nullptr ? dir : data.path();
        std::filesystem::create_directories(shots);
    }
    // Draws the frame, keeps it as a picture and returns the colour at a canvas point.
    unsigned Shoot(const std::string& name, engine::Vec2 canvasPoint) {
        const std::string path = shots + "/" + name + ".png";
        engine->RequestScreenshot(path);
        engine->Tick();
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
        const engine::Vec2 p = engine->viewport().CanvasToScreen(canvasPoint);
        return platform.PixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
    }
};

TEST_F(RotationBuilderTest, TheButtonSitsOnScreenClearOfTheTrayAndTheHoldFrame) {
    Start({{}, {"Shape8.1", "Shape7.1", "Shape1", "Shape9.1"}}, 3);
    const Box screen{-540, -960, 540, 960};
    const Box button = WorldBox(*rotation.button);
    EXPECT_TRUE(button.Inside(screen));
    EXPECT_FALSE(button.Overlaps(WorldBox(*board.tray->GetChildWithName("TrayPanel"))));
    EXPECT_FALSE(button.Overlaps(WorldBox(*board.frameStorageShape->node())));
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(button.Overlaps(WorldBox(*Slot(i).node()))) << "touch area of slot " << i;
        EXPECT_TRUE(WorldBox(*rotation.slotIcons[static_cast<std::size_t>(i)]).Inside(screen)) << "icon " << i;
    }
    EXPECT_EQ(board.grid->rotateButton.get(), rotation.button) << "the tutorial hand points here";
}

TEST_F(RotationBuilderTest, TheThreeLooksAndTheSpinningIconsDraw) {
    std::string error;
    ASSERT_TRUE(platform.EnableRendering(error)) << error;
    Start({{}, {"Shape8.1", "Shape7.1", "Shape1", "Shape9.1"}}, 1);
    // A point of the pill between its icon and its badge.
    const engine::Vec2 pill = ButtonPoint() + engine::Vec2{3, -30};
    EXPECT_PRED2(Near, Shoot("rotate_normal", pill), scenes::art::Palette::BUTTON_SECONDARY);

    TapButton();
    TurnTap(1);
    TurnTap(3);
    Seconds(0.8);
    EXPECT_PRED2(Near, Shoot("rotate_mode", pill), scenes::art::Palette::GOLD);
    const engine::Vec2 icon = rotation.slotIcons[0]->position().xy();
    EXPECT_PRED3(NearWithin, Shoot("rotate_mode_icon", icon), scenes::art::Palette::GOLD, 60u)
        << "the gold disc of the icon over slot 0";

    TurnTap(0);
    DragTo(0, 0, 0);  // the last charge
    Seconds(0.3);
    EXPECT_PRED2(Near, Shoot("rotate_disabled", pill), scenes::art::Palette::BUTTON_DISABLED);
}

}  // namespace
}  // namespace tenfold
