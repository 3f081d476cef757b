// The new-best look: shown at load when the game in progress holds a non-zero best (with its
// music, without the banner), and faded in over 0.5 s.
#include <gtest/gtest.h>

#include "engine/audio/RecordingAudioDevice.h"
#include "engine/ui/Image.h"
#include "game/scoring/NewBestSkinManager.h"
#include "tests/game/scoring/ScoringTestSupport.h"

namespace tenfold {
namespace {

using NewBestSkinManagerTest = testing::ScoringScene;

TEST_F(NewBestSkinManagerTest, GameHoldingTheBestLoadsWithTheOverlayFadingInAndNoBanner) {
    Start(Record(800, 800, true));
    engine::Node* skin = Find("NewBestSkin");
    ASSERT_TRUE(skin->activeInHierarchy());
    auto* image = skin->GetComponent<engine::Image>();
    EXPECT_LT(image->color.a, 0.1f);
    Seconds(0.25);
    EXPECT_GT(image->color.a, 0.3f);
    EXPECT_LT(image->color.a, 1.f);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(image->color.a, 1.f);

    EXPECT_EQ(Find("NewBestAnimation")->childCount(), 0u) << "no banner at load";
    ASSERT_NE(platform.recorder().LastPlay("BGNewBest"), nullptr);
    EXPECT_EQ(platform.recorder().PlayCount("Background"), 0);
}

TEST_F(NewBestSkinManagerTest, NoOverlayWithoutAStandingBest) {
    for (auto [best, current] : {std::pair{0, 0}, std::pair{800, 700}}) {
        Start(Record(best, current, true));
        EXPECT_FALSE(Find("NewBestSkin")->activeInHierarchy()) << best << "/" << current;
    }
}

}  // namespace
}  // namespace tenfold
