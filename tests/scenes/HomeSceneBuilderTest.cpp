// The real home screen, headless: where its parts sit (and the areas they leave to the key case,
// the check-in button and the banner), and its buttons pressed through the engine's input path.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Text.h"
#include "game/shell/PopupManager.h"
#include "scenes/HomeSceneBuilder.h"
#include "scenes/LongLivedObjects.h"
#include "scenes/ShellBuilder.h"
#include "tests/game/shell/ShellTestSupport.h"
#include "tests/scenes/WorldBox.h"

namespace tenfold {
namespace {

using scene_test::Box;
using scene_test::WorldBox;

struct HomeSceneBuilderTest : testing::ShellFixture {
    engine::LogCapture log;

    void SetUp() override {
        ShellFixture::SetUp();
        build = [](engine::Scene& scene, engine::Node*) { scenes::BuildHomeScene(scene); };
        Start();
    }
    engine::Node* Find(const char* name) const {
        for (const auto& root : engine->scenes().activeScene()->roots()) {
            if (engine::Node* found = root->FindDescendant(name)) return found;
        }
        return nullptr;
    }
    engine::Vec2 At(const char* name) const { return Find(name)->position().xy(); }
    bool NotificationShown() const {
        const PopupManager* popups = PopupManager::instance;
        return popups != nullptr && popups->notificationPopup->activeSelf();
    }
};

TEST_F(HomeSceneBuilderTest, ItsPartsStayApartAndLeaveTheKeyCaseCheckinAndBannerAreasFree) {
    const char* parts[] = {"SettingsButton", "KeysCounter", "LeaderboardButton", "Title", "HighScore", "PlayButton"};
    // Left to the key case (full width), the check-in button (left half) and the banner strip.
    const Box reserved[] = {{-540, -520, 540, -250}, {-540, -740, 0, -560}, {-540, -960, 540, -810}};
    for (std::size_t i = 0; i < std::size(parts); ++i) {
        engine::Node* node = Find(parts[i]);
        ASSERT_NE(node, nullptr) << parts[i];
        const Box box = WorldBox(*node);
        EXPECT_TRUE(box.left >= -540 && box.right <= 540 && box.bottom >= -960 && box.top <= 960) << parts[i];
        for (const Box& area : reserved) EXPECT_FALSE(box.Overlaps(area)) << parts[i];
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(box.Overlaps(WorldBox(*Find(parts[j])))) << parts[i] << " over " << parts[j];
        }
    }
    const engine::Node* popups = PopupManager::instance ? PopupManager::instance->node() : nullptr;
    ASSERT_NE(popups, nullptr);
    EXPECT_EQ(popups->sortingOrder(), scenes::PopupLayout::POPUP_SORTING_ORDER);
}

TEST_F(HomeSceneBuilderTest, PlayLoadsTheGameAndTheScreensToComeSaySoUnderAPopupThatTakesEveryTouch) {
    for (const auto& [button, line] : {std::pair{"SettingsButton", "Settings: not available yet"},
                                       std::pair{"LeaderboardButton", "Leaderboard: not available yet"}}) {
        SCOPED_TRACE(button);
        Tap(At(button));
        EXPECT_EQ(log.Count(line), 1);
        EXPECT_TRUE(NotificationShown());
        Tap(At("PlayButton"));  // under the popup's backdrop
        Seconds(1);
        EXPECT_EQ(gameLoads, 0);
        Tap(PopupManager::instance->node()->FindDescendant("OkButton")->position().xy());
        EXPECT_FALSE(NotificationShown());
    }
    EXPECT_EQ(Sounds("Button"), 4) << "the two buttons and the two OKs; the covered play button made none";

    Tap(At("PlayButton"));
    Seconds(0.6);
    EXPECT_EQ(gameLoads, 1);
}

// The key case's opening dims the whole screen: the check-in button (built by another builder)
// must sit under that dim, or a tap opens the calendar over the running opening.
TEST_F(HomeSceneBuilderTest, TheKeyCaseOpeningCoversTheCheckinButton) {
    GameManager::CurrentGameData->keys = 20;
    GameEvents::OnKeyChange.Raise();
    Tap(At("HomeCaseButton"));
    ASSERT_EQ(GameManager::CurrentGameData->keys, 0) << "the opening runs";
    Tap(At("CheckinButton"));
    Seconds(0.6);
    EXPECT_FALSE(Find("CheckinPopup")->activeSelf());
}

TEST_F(HomeSceneBuilderTest, ACheckinClaimShowsItsKeysRisingOverTheCalendar) {
    Tap(At("CheckinButton"));
    Seconds(1.2);  // the popup's scale-in
    ASSERT_TRUE(Find("CheckinPopup")->activeSelf());
    Tap(At("Day1"));
    Seconds(0.3);
    EXPECT_EQ(GameManager::CurrentGameData->keys, 1);
    engine::Node* flyIn = Find("AddKeyAnimation");
    ASSERT_NE(flyIn, nullptr);
    EXPECT_TRUE(flyIn->activeInHierarchy());
    EXPECT_EQ(flyIn->GetChildWithName("Text")->GetComponent<engine::Text>()->text, "+1");
    // Drawn over the calendar: its root comes after the calendar's in the scene.
    const auto& roots = engine->scenes().activeScene()->roots();
    auto at = [&](const char* name) {
        return std::find_if(roots.begin(), roots.end(), [&](const auto& r) { return r->FindDescendant(name); });
    };
    EXPECT_GT(at("AddKeyAnimation") - roots.begin(), at("CheckinPopup") - roots.begin());
}

}  // namespace
}  // namespace tenfold
