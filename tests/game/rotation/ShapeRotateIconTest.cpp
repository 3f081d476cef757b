// The spinning icons over the pieces in rotate mode, driven by taps and drags.
#include <cmath>

#include <gtest/gtest.h>

#include "game/rotation/ShapeRotateIcon.h"
#include "tests/game/rotation/RotationTestSupport.h"

namespace tenfold {
namespace {

struct ShapeRotateIconTest : testing::RotationFixture {
    float IconRotation(int slot) const { return rotation.slotIcons[static_cast<std::size_t>(slot)]->localRotation(); }
    float IconScale(int slot) const { return rotation.slotIcons[static_cast<std::size_t>(slot)]->localScale().x; }
};

TEST_F(ShapeRotateIconTest, IconsSpinOverFilledSlotsOnlyAndStopUprightWhenRotateModeEnds) {
    Start({{}, {"Shape6.1", "Shape1", std::nullopt, std::nullopt}}, 3);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(IconShown(i)) << "hidden until rotate mode";

    Tap(ButtonPoint());
    EXPECT_TRUE(IconShown(0));
    EXPECT_TRUE(IconShown(1));
    EXPECT_FALSE(IconShown(2)) << "empty tray slot";
    EXPECT_FALSE(IconShown(3)) << "empty hold slot";

    Seconds(1.5);
    EXPECT_NEAR(IconRotation(0), ShapeRotateIcon::SPIN_DEGREES / 2, 2) << "half of a linear, clockwise spin";
    Seconds(2.0);
    EXPECT_LE(IconRotation(0), 0);
    EXPECT_GT(IconRotation(0), -60) << "the spin starts over after half a turn";
    EXPECT_TRUE(IconSpinning(0));

    TapButton();
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(IconShown(i)) << "slot " << i;
        EXPECT_FALSE(IconSpinning(i)) << "slot " << i;
        EXPECT_EQ(IconRotation(i), 0) << "slot " << i;
    }
}

TEST_F(ShapeRotateIconTest, ATapOnAPiecePunchesItsOwnIcon) {
    Start({{}, {"Shape6.1", "Shape1", "Shape4", std::nullopt}}, 3);
    TapButton();
    Tap(Home(0));
    Frames(3);
    EXPECT_NE(IconScale(0), 1) << "punching";
    EXPECT_EQ(IconScale(1), 1);
    Tap(Home(1));  // within the first punch: the second icon punches as well
    Frames(2);
    EXPECT_NE(IconScale(1), 1);
    Seconds(0.4);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(IconScale(i), 1) << "slot " << i;
}

TEST_F(ShapeRotateIconTest, AnIconLeavesWithItsLiftedPieceAndComesBackWithIt) {
    Start({{}, {"Shape6.1", "Shape1", "Shape4", std::nullopt}}, 3);
    TapButton();

    // Lifted, then refused over the tray: it flies home and its icon shows again.
    Down(Home(0));
    Move(Home(0) + engine::Vec2{40, 40});
    EXPECT_FALSE(IconShown(0));
    Move({-300, -880});
    Frames(3);
    Up({-300, -880});
    EXPECT_FALSE(IconShown(0)) << "still flying home";
    Seconds(0.4);
    EXPECT_TRUE(IconShown(0));

    // Landed: the slot is empty, so is its icon.
    DragTo(1, 0, 0);
    EXPECT_FALSE(IconShown(1));

    // Parked in the hold slot: the copy there gets its icon.
    const engine::Vec2 holdFrame = board.frameStorageShape->node()->position().xy();
    Drag(Home(2), holdFrame - engine::Vec2{0, scenes::BoardLayout::FLOAT_ABOVE_FINGER});
    Seconds(0.4);
    ASSERT_TRUE(Shown(Slot(3))) << "parked";
    EXPECT_TRUE(InRotateMode(3)) << "the hold slot, empty until now, joins rotate mode";
    EXPECT_TRUE(IconShown(3));
    EXPECT_TRUE(IconSpinning(3));
}

}  // namespace
}  // namespace tenfold
