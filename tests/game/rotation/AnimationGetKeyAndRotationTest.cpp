// The fly-ins of granted keys and charges: rise and fade, one kind at a time, and a place that
// does not drift when grants come quickly one after the other.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/rotation/AnimationGetKeyAndRotation.h"
#include "tests/game/rotation/OfferTestSupport.h"

namespace tenfold {
namespace {

// The helpers go through `offer` on every call, and Start fills it, so they need Start first and
// follow a reloaded scene by themselves.
struct AnimationGetKeyAndRotationTest : testing::OfferFixture {
    engine::Node& Key() const { return *offer.flyIns->addKeyAnimation; }
    engine::Node& Rotate() const { return *offer.flyIns->addRotateAnimation; }
    static float Opacity(engine::Node& flyIn, const char* child) { return flyIn.GetChildWithName(child)->opacity(); }
    static std::string Text(engine::Node& flyIn) {
        return flyIn.GetChildWithName("Text")->GetComponent<engine::Text>()->text;
    }
};

// The waits add up: the checks fall at 0.55 s (fully visible), 1.05 s (risen), 1.35 s (fading) and
// 1.65 s (hidden).
TEST_F(AnimationGetKeyAndRotationTest, RisesFadesInThenOutAndHidesBackInPlace) {
    Start({}, 0);
    // Read before the event, because the fly-in moves this very node.
    const engine::Vec3 home = Key().localPosition();
    GameEvents::OnShowAddKeyAnimation.Raise(3);
    EXPECT_TRUE(Key().activeSelf());
    EXPECT_EQ(Text(Key()), "+3");
    Seconds(0.55);
    EXPECT_NEAR(Opacity(Key(), "KeyIcon"), 1, 0.01);
    EXPECT_NEAR(Opacity(Key(), "Text"), 1, 0.01);
    Seconds(0.5);
    EXPECT_NEAR(Key().localPosition().y, home.y + AnimationGetKeyAndRotation::RISE, 0.5);
    Seconds(0.3);
    EXPECT_LT(Opacity(Key(), "Text"), 0.9) << "fading out";
    Seconds(0.3);
    EXPECT_FALSE(Key().activeSelf());
    EXPECT_EQ(Key().localPosition(), home);
}

TEST_F(AnimationGetKeyAndRotationTest, OneKindHidesTheOtherAndQuickGrantsDoNotDriftUpwards) {
    Start({}, 0);
    const engine::Vec3 keyHome = Key().localPosition();
    const engine::Vec3 rotateHome = Rotate().localPosition();
    GameEvents::OnShowAddKeyAnimation.Raise(2);
    // Leaves the key fly-in part-way up, so hiding it must also put it back in its place.
    Seconds(0.4);
    GameEvents::OnShowAddRotateAnimation.Raise(2);
    EXPECT_FALSE(Key().activeSelf());
    EXPECT_EQ(Key().localPosition(), keyHome);
    EXPECT_TRUE(Rotate().activeSelf());

    Seconds(0.5);
    // Starts again from a raised position. If the start were taken from where the node is now,
    // each quick grant would end a little higher, and the last check against `rotateHome` would
    // fail.
    GameEvents::OnShowAddRotateAnimation.Raise(5);  // mid-rise
    EXPECT_EQ(Text(Rotate()), "+5");
    EXPECT_EQ(Opacity(Rotate(), "RotateIcon"), 0) << "starts over";
    // Longer than a whole fly-in, which the test above finds hidden after 1.65 s.
    Seconds(2);
    EXPECT_FALSE(Rotate().activeSelf());
    EXPECT_EQ(Rotate().localPosition(), rotateHome);
}

}  // namespace
}  // namespace tenfold
