// The chest and cup openings: what they grant and when, openings that overlap, and rewards that
// survive the scene ending in the middle of an opening without being granted twice.
#include <gtest/gtest.h>

#include "engine/Node.h"
#include "engine/ui/Text.h"
#include "game/progression/ChestProgressOpenAnimation.h"
#include "game/progression/CupProgressOpenAnimation.h"
#include "tests/game/progression/ProgressionTestSupport.h"

namespace tenfold {
namespace {

struct ProgressOpenAnimationTest : testing::ProgressFixture {
    ChestProgressOpenAnimation& Chest() const { return *progress.effects->GetComponent<ChestProgressOpenAnimation>(); }
    CupProgressOpenAnimation& Cup() const { return *progress.effects->GetComponent<CupProgressOpenAnimation>(); }
    int KeyIcons() const {
        int n = 0;
        for (const auto& child : progress.effects->children()) n += child->name() == "Key" ? 1 : 0;
        return n;
    }
};

TEST_F(ProgressOpenAnimationTest, AChestGrantsItsBaseTimesTheLevelWhenItsKeysHaveFlown) {
    Start(Record(3000 + 1900, 4));  // level 3, just below two thirds
    Score(200);
    ASSERT_EQ(recorder->Openings(), (std::vector<std::string>{"Chest2(3)"}));
    Seconds(1.3);
    EXPECT_EQ(KeyIcons(), 9);
    Seconds(0.55);  // 1.85 s
    EXPECT_TRUE(recorder->grants.empty());
    Seconds(0.15);  // 2.0 s: the key flight ended at 1.95 s
    EXPECT_EQ(recorder->grants, (std::vector<std::int64_t>{9}));
    EXPECT_EQ(ReadSave().keys, 4 + 9);
    EXPECT_EQ(KeyIcons(), 0);
    EXPECT_EQ(recorder->Count("OnPopupShow(false)"), 0);
    Seconds(2.2);
    EXPECT_EQ(recorder->Count("OnPopupShow(false)"), 1) << "the chest's end gives the board its touches back";
    EXPECT_EQ(Chest().runningCount(), 0u);
    EXPECT_EQ(recorder->grants.size(), 1u);
}

TEST_F(ProgressOpenAnimationTest, TheCupAnnouncesTheFinishedLevelAndGrantsForIt) {
    Start(Record(995));
    Score(5);  // level 2 starts
    Seconds(1.1);
    engine::Node* label = Cup().followObject->FindDescendant("LevelComplete");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<engine::Text>()->text, "Level 1 Complete !");
    EXPECT_EQ(KeyIcons(), 5);
    Seconds(0.7);  // 1.8 s
    EXPECT_EQ(recorder->grants, (std::vector<std::int64_t>{5}));
    Seconds(3);
    EXPECT_EQ(recorder->Count("OnPopupShow(false)"), 0) << "the cup leaves the board's touches alone";
}

TEST_F(ProgressOpenAnimationTest, AChestWithNoBaseGrantsNothingAtOnce) {
    Start(Record(0));
    GameEvents::OnTriggerProgressChestOpenAnimation.Raise("Other", 0);
    EXPECT_EQ(recorder->grants, (std::vector<std::int64_t>{}));
    Seconds(1.3);
    EXPECT_EQ(KeyIcons(), 0);
    EXPECT_EQ(recorder->grants, (std::vector<std::int64_t>{0}));
}

// Chest 2 of level 1, then, 0.5 s later, a jump to level 2 (the cup) and on to its first chest
// before the first opening has granted: each reward once, each worth what it was when it came.
TEST_F(ProgressOpenAnimationTest, OverlappingOpeningsEachGrantOnceAtTheirOwnWorth) {
    Start(Record(600));
    Score(100);  // chest 2 of level 1: 3 keys
    Seconds(0.5);
    Score(300);  // 1000: the cup of level 1, 5 keys
    Seconds(0.3);
    Score(700);  // 1700: the first chest of level 2: 2 x 2 keys
    EXPECT_EQ(recorder->Openings(), (std::vector<std::string>{"Chest2(3)", "Cup(5)", "Chest1(2)"}));
    EXPECT_EQ(Chest().runningCount(), 2u);
    Seconds(6);
    std::vector<std::int64_t> grants = recorder->grants;
    std::sort(grants.begin(), grants.end());
    EXPECT_EQ(grants, (std::vector<std::int64_t>{3, 4, 5}));
    EXPECT_EQ(ReadSave().keys, 12);
    EXPECT_EQ(Chest().runningCount() + Cup().runningCount(), 0u);
}

// A scene change or a quit while keys are in flight: the record gets them at once, and the next
// start opens nothing for the chest the score already passed.
TEST_F(ProgressOpenAnimationTest, ARewardInFlightWhenTheSceneEndsIsGrantedOnceAtTheEnd) {
    for (const bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "quit" : "scene change");
        if (quit) SetUp();
        Start(Record(660, 1));
        Score(10);  // chest 2 of level 1: 3 keys
        Seconds(1);
        ASSERT_TRUE(recorder->grants.empty());
        if (quit) {
            engine.reset();  // the app stops: its scenes unload
            EXPECT_EQ(ReadSave().keys, 4);
            GameEvents::ClearAll();
            continue;
        }
        engine->scenes().LoadSceneNow("Game");
        EXPECT_EQ(ReadSave().keys, 4);
        EXPECT_TRUE(log.Contains("the scene ended during an opening; 3 keys granted now"));
        Frames(3);
        Seconds(5);
        EXPECT_TRUE(recorder->Openings().empty());
        EXPECT_TRUE(recorder->grants.empty());
        EXPECT_EQ(Live().keys, 4);
    }
}

}  // namespace
}  // namespace tenfold
