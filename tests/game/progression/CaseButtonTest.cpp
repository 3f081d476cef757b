// The key cases, in the game scene and at home: 20 keys for 5 charges, refused below 20, taps
// during the opening or several in one frame paying once, and the buttons following the balance.
#include <gtest/gtest.h>

#include "engine/Node.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/progression/HomeProgressHandler.h"
#include "tests/game/progression/ProgressionTestSupport.h"

namespace tenfold {
namespace {

struct CaseButtonTest : testing::ProgressFixture {
    engine::Node* GameCase() const { return progress.caseButton->node(); }
    std::string Label() const { return progress.caseButton->keyNumber->text; }
    bool Glows() const { return progress.caseButton->lightBack->activeSelf(); }
};

TEST_F(CaseButtonTest, ATapTurnsTwentyKeysIntoFiveChargesInBothScenes) {
    struct Case {
        std::int64_t keys;
        std::int64_t keysAfter;
        std::int32_t chargesAfter;
        bool openableAfter;
    };
    const Case cases[] = {{19, 19, 1, false}, {20, 0, 6, false}, {45, 25, 6, true}};
    for (const char* scene : {"Game", "Home"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(scene) + " with " + std::to_string(c.keys) + " keys");
            Start(Record(0, c.keys), scene);
            engine::Node* button = std::string(scene) == "Game" ? GameCase() : Find("HomeCaseButton");
            EXPECT_EQ(button->GetComponent<KeyCaseButton>()->_isCanOpenCase, c.keys >= 20);
            Tap(button);
            Seconds(4);  // the opening ends
            EXPECT_EQ(Live().keys, c.keysAfter);
            EXPECT_EQ(Live().numberOfRotation, c.chargesAfter);
            EXPECT_EQ(ReadSave().keys, c.keysAfter);
            EXPECT_EQ(button->GetComponent<KeyCaseButton>()->_isCanOpenCase, c.openableAfter);
        }
    }
}

TEST_F(CaseButtonTest, TapsInOneFrameOrDuringTheOpeningPayOnce) {
    Start(Record(0, 65));
    Tap(GameCase(), 3);
    EXPECT_EQ(Live().keys, 45);
    Seconds(1.5);
    Tap(GameCase());  // the opening still runs
    EXPECT_EQ(Live().keys, 45);
    Seconds(2.5);
    EXPECT_EQ(recorder->Count("OnKeyChange"), 1);
    EXPECT_EQ(recorder->Count("OnRotateChange"), 1);
    EXPECT_EQ(Label(), "Keys: 45/20");
    Tap(GameCase());
    EXPECT_EQ(Live().keys, 25);
    EXPECT_EQ(Live().numberOfRotation, 11);
}

TEST_F(CaseButtonTest, TheGameCaseLightsUpWhenAChestBringsTheTwentiethKey) {
    Start(Record(660, 18));
    EXPECT_FALSE(Glows());
    EXPECT_EQ(Label(), "Keys: 18/20");
    Score(10);  // chest 2: 3 keys
    Seconds(2.1);
    EXPECT_EQ(Label(), "Keys: 21/20");
    EXPECT_TRUE(Glows());
    Tap(GameCase());
    EXPECT_EQ(Live().keys, 1);
}

TEST_F(CaseButtonTest, TheHomeCaseIsAPopupAndItsBarFollowsTheBalance) {
    Start(Record(0, 12), "Home");
    auto* bar = Find("HomeKeyProgress")->GetComponent<HomeProgressHandler>();
    EXPECT_EQ(bar->numberKeys->text, "12/20");
    EXPECT_FLOAT_EQ(bar->slider->value(), 0.6f);
    Live().keys = 20;  // a check-in claim changes the balance in place
    GameEvents::OnKeyChange.Raise();
    EXPECT_EQ(bar->numberKeys->text, "20/20");
    EXPECT_EQ(bar->slider->value(), 1.f);
    recorder->events.clear();
    Tap(Find("HomeCaseButton"), 2);
    EXPECT_EQ(Live().keys, 0);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"OnGameDataLoaded", "OnPopupShow(true)"}));
    EXPECT_EQ(bar->numberKeys->text, "0/20");
    Seconds(4);
    EXPECT_EQ(recorder->Count("OnPopupShow(false)"), 1);
}

// A record from outside with numbers out of range is brought back with a line for each, and the
// case then costs what it always does.
TEST_F(CaseButtonTest, OutOfRangeRecordsAreBroughtBackOnLoad) {
    GameData record = Record(0, -5);
    record.level = 0;
    record.keysOpenCase = 3;
    record.progressThreshold = 7;
    Start(record);
    EXPECT_EQ(Live().keys, 0);
    EXPECT_EQ(Live().level, 1);
    EXPECT_EQ(Live().keysOpenCase, 20);
    EXPECT_EQ(Live().progressThreshold, 1000);
    EXPECT_TRUE(log.Contains("Save file: keysOpenCase 3 is out of range, now 20"));
    EXPECT_EQ(log.Count("is out of range, now"), 4);
    Live().keys = 3;
    Frames(1);
    Tap(GameCase());
    EXPECT_EQ(Live().keys, 3) << "3 keys never open a case, whatever the record said";
}

}  // namespace
}  // namespace tenfold
