// The keys counter and the one place where OnAddKey turns into keys in the record.
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "game/rotation/KeyHandler.h"
#include "tests/game/rotation/RotationTestSupport.h"

namespace tenfold {
namespace {

// Reads the text on the screen, so a test can tell it apart from the number in the record.
struct KeyHandlerTest : testing::RotationFixture {
    std::string Shown() const { return rotation.keyHandler->keyUI->text; }
};

TEST_F(KeyHandlerTest, ShowsTheKeysOfTheRecordAndOfEveryChange) {
    Start({}, 0, 7);
    EXPECT_EQ(Shown(), "7");
    // Writing to the record tells nobody, so the counter catches up at the event that follows.
    GameManager::CurrentGameData->keys = 27;  // a case or the check-in changed them itself
    GameEvents::OnKeyChange.Raise();
    EXPECT_EQ(Shown(), "27");
    // Here the handler does the adding: 27 + 4 = 31 reaches the record, the counter and the file
    // without the test raising OnKeyChange.
    GameEvents::OnAddKey.Raise(4);
    EXPECT_EQ(Shown(), "31");
    EXPECT_EQ(ReadSave().keys, 31) << "saved at once";
    EXPECT_EQ(log.Count("AAA AddKey: 4"), 1);
}

TEST_F(KeyHandlerTest, OnAddKeyCountsOncePerEnabledHandlerAndNotAtAllWithoutOne) {
    struct Case {
        int extraHandlers;
        bool sceneHandlerEnabled;
        std::int64_t keysAfter;  // from 3, adding 5
    };
    // Every enabled handler adds the 5 by itself. Two give 3 + 5 + 5 = 13, one gives 8 whether it
    // is the scene's or the extra one, and none leaves 3.
    const Case cases[] = {{0, true, 8}, {0, false, 3}, {1, true, 13}, {1, false, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.extraHandlers) + " extra, the scene's " +
                     (c.sceneHandlerEnabled ? "enabled" : "disabled"));
        Start({}, 0, 3);
        rotation.keyHandler->SetEnabled(c.sceneHandlerEnabled);
        for (int i = 0; i < c.extraHandlers; ++i) {
            // Gets no `keyUI` from this test, so it counts keys without a text to show them in.
            engine->scenes().activeScene()->CreateRoot("MoreKeys")->AddComponent<KeyHandler>();
        }
        Frames(1);
        GameEvents::OnAddKey.Raise(5);
        EXPECT_EQ(GameManager::CurrentGameData->keys, c.keysAfter);
        EXPECT_EQ(ReadSave().keys, c.keysAfter);
    }
}

}  // namespace
}  // namespace tenfold
