// The "-1" that flies off the rotate button when a turned piece lands.
#include <gtest/gtest.h>

#include "engine/Node.h"
#include "game/rotation/RotateRemoveKey.h"
#include "tests/game/rotation/RotationTestSupport.h"

namespace tenfold {
namespace {

// The helpers read the node that carries RotateRemoveKey, and the two ends of the flight from the
// component itself, so the tests hold no coordinates of their own.
struct RotateRemoveKeyTest : testing::RotationFixture {
    engine::Node& Text() const { return *rotation.rotateRemoveKey->node(); }
    float Opacity() const { return Text().opacity(); }
    engine::Vec3 Position() const { return Text().localPosition(); }
    engine::Vec3 First() const { return rotation.rotateRemoveKey->firstPosition; }
    engine::Vec3 Last() const { return rotation.rotateRemoveKey->lastPosition; }
};

TEST_F(RotateRemoveKeyTest, FliesAndFadesOnlyWhenAChargeIsUsed) {
    Start({{}, {"Shape4", "Shape8.1", "Shape1", std::nullopt}}, 3);
    // With equal ends, the position checks below could not tell a flight from standing still.
    ASSERT_NE(First(), Last());
    TapButton();
    DragTo(0, 0, 0);  // never turned: no flight
    // Falls within the time of a flight, so one started by mistake would still be visible.
    Seconds(0.3);
    EXPECT_EQ(Opacity(), 0);
    EXPECT_EQ(Position(), First());

    TurnTap(1);
    DragTo(1, 5, 0);
    ASSERT_EQ(Count(), "2");
    // The checks fall at 0.5 s (visible, between both ends), 0.85 s (fading) and 1.25 s (hidden
    // and back at the start).
    Seconds(0.5);
    EXPECT_NEAR(Opacity(), 1, 0.05) << "faded in";
    EXPECT_GT(Position().y, First().y);
    EXPECT_LT(Position().y, Last().y);
    Seconds(0.35);
    EXPECT_LT(Opacity(), 0.9) << "fading out";
    Seconds(0.4);
    EXPECT_EQ(Opacity(), 0);
    EXPECT_EQ(Position(), First()) << "back at the start, ready for the next one";
}

TEST_F(RotateRemoveKeyTest, ASecondChargeDuringTheFlightStartsItAgain) {
    Start({{}, {"Shape8.1", "Shape6.1", "Shape1", std::nullopt}}, 3);
    TapButton();
    TurnTap(0);
    // Both pieces are turned before the first drop, so the second drop can follow while the first
    // flight is still in the air.
    TurnTap(1);
    DragTo(0, 0, 0);
    Seconds(0.5);
    DragTo(1, 5, 0);
    ASSERT_EQ(Count(), "1");
    // Past the end of the first flight, 0.5 s into the second.
    Seconds(0.5);
    // A flight ends hidden and at the start, so an end left over from the first one would show
    // here as opacity 0.
    EXPECT_NEAR(Opacity(), 1, 0.05) << "the first flight's end must not cut the second one short";
    EXPECT_GT(Position().y, First().y);
    // 1.2 s into the second flight, by which time it must have ended on its own.
    Seconds(0.7);
    EXPECT_EQ(Opacity(), 0);
    EXPECT_EQ(Position(), First());
}

}  // namespace
}  // namespace tenfold
