// Floating points of line clears: one copy per clear at the piece's centre, each destroyed by its
// own animation.
#include <gtest/gtest.h>

#include "game/scoring/ShapeScoreAnimation.h"
#include "tests/game/scoring/ScoringTestSupport.h"

namespace tenfold {
namespace {

using ShapeScoreAnimationTest = testing::ScoringScene;

TEST_F(ShapeScoreAnimationTest, QuickClearsFloatTheirOwnTextsAndEachEndsOnItsOwn) {
    Start(Record(100000, 0, true));
    engine::Node* layer = Find("ShapeScoreAnimation");
    GameEvents::OnShowCompleteLineScore.Raise({150, -250, 0}, 500);
    engine::Node* first = layer->GetChild(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->position(), (engine::Vec3{150, -250, 0}));
    EXPECT_EQ(first->GetComponentInChildren<engine::Text>()->text, "+500");
    EXPECT_FLOAT_EQ(first->opacity(), 0.f);

    Seconds(0.5);
    GameEvents::OnShowCompleteLineScore.Raise({-100, 100, 0}, 30);
    EXPECT_EQ(layer->childCount(), 2u);
    Seconds(0.1);
    EXPECT_NEAR(first->opacity(), 1.f, 0.01f);
    EXPECT_GT(first->position().y, -250 + 30) << "rises 50 units over 1 s (eased)";
    EXPECT_LT(first->position().y, -250 + 50);

    Seconds(0.55);  // 1.15 s after the first clear, 0.65 s after the second
    ASSERT_EQ(layer->childCount(), 1u);
    EXPECT_EQ(layer->GetChild(0)->GetComponentInChildren<engine::Text>()->text, "+30");
    Seconds(0.5);
    EXPECT_EQ(layer->childCount(), 0u);
}

}  // namespace
}  // namespace tenfold
