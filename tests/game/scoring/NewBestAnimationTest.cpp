// The new-best banner: a fresh copy per OnNewBest that shows with "Reward2", bursts its star
// 0.5 s in and is destroyed at 2.0 s, with or without a star in the template.
#include <gtest/gtest.h>

#include "engine/audio/RecordingAudioDevice.h"
#include "game/scoring/NewBestAnimation.h"
#include "tests/game/scoring/ScoringTestSupport.h"

namespace tenfold {
namespace {

using NewBestAnimationTest = testing::ScoringScene;

TEST_F(NewBestAnimationTest, BannerShowsWithItsSoundBurstsItsStarAndIsGoneAtTwoSeconds) {
    for (bool withStar : {true, false}) {
        Start(Record(100000, 0, true));
        auto* animation = Find("NewBestAnimation")->GetComponent<NewBestAnimation>();
        if (!withStar) {
            animation->newBestObject = [] { return engine::Node::Create("PlainBanner"); };
        }
        const int reward2Before = platform.recorder().PlayCount("Reward2");
        GameEvents::OnNewBest.Raise();
        engine::Node* banner = animation->_newBestObject.get();
        ASSERT_NE(banner, nullptr);
        EXPECT_FALSE(banner->activeSelf()) << "hidden until its scale-in starts";
        EXPECT_EQ(static_cast<bool>(animation->_firework), withStar);

        Frames(1);
        EXPECT_TRUE(banner->activeInHierarchy());
        EXPECT_LT(banner->localScale().x, 0.1f);
        EXPECT_EQ(platform.recorder().PlayCount("Reward2"), reward2Before + 1);
        if (withStar) {
            Seconds(0.45);
            EXPECT_FALSE(animation->_firework->activeSelf());
            Seconds(0.1);
            EXPECT_TRUE(animation->_firework->activeSelf()) << "0.5 s after the start";
        } else {
            Seconds(0.55);
        }
        Seconds(1.4);  // 1.95 s
        EXPECT_TRUE(animation->_newBestObject) << (withStar ? "star" : "plain");
        Seconds(0.1);
        EXPECT_FALSE(animation->_newBestObject) << (withStar ? "star" : "plain");
    }
}

}  // namespace
}  // namespace tenfold
