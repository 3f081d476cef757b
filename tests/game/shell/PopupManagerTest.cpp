// The app-wide popups, and the two long-lived shell objects that a later scene's copies must not
// duplicate.
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/ui/Text.h"
#include "game/shell/FPSHelper.h"
#include "game/shell/PopupManager.h"
#include "tests/game/shell/ShellTestSupport.h"

namespace tenfold {
namespace {

struct PopupManagerTest : testing::ShellFixture {
    void SetUp() override {
        // The base registers the scenes but loads nothing. The build function is looked up when
        // Home loads, so it has to be set before Start.
        ShellFixture::SetUp();
        // Every load of the home scene makes a copy of each, as the real scenes do.
        build = [](engine::Scene& scene, engine::Node*) {
            engine::Node* popups = scene.CreateRoot("PopupManager");
            auto* manager = popups->AddComponent<PopupManager>();
            engine::Node* notification = popups->CreateChild("NotificationPopup");
            manager->notificationPopup = notification;
            manager->notificationText = notification->CreateChild("Text")->AddComponent<engine::Text>();
            engine::Node* confirm = popups->CreateChild("ConfirmPopup");
            manager->confirmPopup = confirm;
            manager->confirmText = confirm->CreateChild("Text")->AddComponent<engine::Text>();
            // Both popups start hidden, so an active one later can only come from a Show call.
            notification->SetActive(false);
            confirm->SetActive(false);
            scene.CreateRoot("FPSHelper")->AddComponent<FPSHelper>();
        };
        Start();
    }
    // Counts root nodes of that name in the persistent scene and the active one together. A
    // survivor and a leftover copy would therefore give 2, wherever each of them lives.
    int Live(const char* root) {
        int n = 0;
        for (const auto& node : engine->scenes().persistentScene().roots()) n += node->name() == root ? 1 : 0;
        for (const auto& node : engine->scenes().activeScene()->roots()) n += node->name() == root ? 1 : 0;
        return n;
    }
};

TEST_F(PopupManagerTest, ADeniedConfirmationRunsNoCallbackAndOkRunsItOnce) {
    PopupManager& popups = *PopupManager::instance;
    int confirmed = 0;
    popups.ShowConfirmPopup("Start again?", [&confirmed] { ++confirmed; });
    EXPECT_TRUE(popups.confirmPopup->activeSelf());
    EXPECT_EQ(popups.confirmText->text, "Start again?");
    popups.ConfirmPopupDeny();
    EXPECT_EQ(confirmed, 0);
    EXPECT_FALSE(popups.confirmPopup->activeSelf());

    // Both callbacks raise the same counter. A total of 1 after OK thus also shows that the denied
    // callback was dropped and not kept to run along with this one.
    popups.ShowConfirmPopup("Really?", [&confirmed] { ++confirmed; });
    popups.ConfirmPopupOk();
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(popups.confirmPopup->activeSelf());

    popups.ShowNotification("Saved.");
    EXPECT_TRUE(popups.notificationPopup->activeSelf());
    EXPECT_EQ(popups.notificationText->text, "Saved.");
    popups.HideNotification();
    EXPECT_FALSE(popups.notificationPopup->activeSelf());
}

TEST_F(PopupManagerTest, TheFirstCopiesOutliveSceneLoadsAndLaterCopiesRemoveThemselves) {
    PopupManager* first = PopupManager::instance;
    FPSHelper* firstFps = FPSHelper::instance;
    ASSERT_NE(first, nullptr);
    ASSERT_NE(firstFps, nullptr);
    // Being in the persistent scene is what lets the first copy survive when Home is replaced.
    EXPECT_EQ(first->node()->scene(), &engine->scenes().persistentScene());
    EXPECT_EQ(engine::Application::targetFrameRate(), FPSHelper::TARGET_FRAME_RATE);

    // Two loads, so that the second also meets an instance that has already outlived one.
    for (int load = 0; load < 2; ++load) {
        engine->scenes().LoadSceneAsync("Home");
        // The asynchronous load needs ticks to finish, and the new copies need to be gone before
        // the counts are taken.
        Frames(3);
        // The pointer must stay on the first object: a copy that removes itself may neither take
        // over the instance nor clear it.
        EXPECT_EQ(PopupManager::instance, first);
        EXPECT_EQ(FPSHelper::instance, firstFps);
        EXPECT_EQ(Live("PopupManager"), 1);
        EXPECT_EQ(Live("FPSHelper"), 1);
    }

    // Done early to see the effect on the instances. From here first and firstFps dangle, so only
    // the static pointers are read; the reset in TearDown then finds an empty pointer and does
    // nothing.
    engine.reset();  // the survivors end with the engine, and the instances with them
    EXPECT_EQ(PopupManager::instance, nullptr);
    EXPECT_EQ(FPSHelper::instance, nullptr);
}

}  // namespace
}  // namespace tenfold
