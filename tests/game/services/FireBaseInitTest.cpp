/*
 * Follows the service start-up from the availability check to the managers it starts. The check
 * runs in the first frame and its answer is reported in the next, through OnFirebaseLoaded;
 * listeners from the scene run first, then the built-in one turns to remote configuration and push
 * messaging. The ready flag and the manager instances are shared static state, and settings and
 * hooks are put in place before the engine starts. Results are read from counters, the flag and
 * the captured log.
 */
#include <gtest/gtest.h>

#include "ServicesTestSupport.h"
#include "cloud/Analytics.h"
#include "cloud/Messaging.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "game/services/FCMManager.h"
#include "game/services/FireBaseInit.h"
#include "game/services/FirebaseEvent.h"

namespace tenfold {
namespace {

struct Outcome {
    const char* available;  // "cloud.available"
    bool ready;
};

class FireBaseInitTest : public testing::ServicesTest {
protected:
    // The long-lived services as the app's scene holds them, plus a listener wired in the scene.
    void BuildServices(engine::Scene& scene) {
        engine::Node* node = scene.CreateRoot("Services");
        auto* init = node->AddComponent<FireBaseInit>();
        // Wired while the scene is built, so before the first tick; the order check in the
        // readiness test relies on this.
        init->OnFirebaseLoaded.AddListener([this] {
            ++loaded;
            engine::Log::Info("scene listener");
        });
        init->OnFirebaseFailed.AddListener([this] { ++failed; });
        scene.CreateRoot("Push")->AddComponent<FCMManager>();
    }

    int loaded = 0;
    int failed = 0;
    // Raised by the hook a test puts in FirebaseEvent::initializeRemoteConfig, not by
    // BuildServices.
    int remoteConfigStarts = 0;
};

class FireBaseInitReadiness : public FireBaseInitTest, public ::testing::WithParamInterface<Outcome> {};

TEST_P(FireBaseInitReadiness, ReportsTheCheckThenStartsTheServicesWhenReady) {
    // Must come before the engine starts, since the check runs in the first tick.
    engine::Settings::Set("cloud.available", GetParam().available);
    FirebaseEvent::initializeRemoteConfig = [this] { ++remoteConfigStarts; };
    testing::ThreadSafeLog log;
    engine::Engine& engine = StartEngine([this](engine::Scene& s) { BuildServices(s); });

    // Waits for either event, so a wrong one shows up in the counts below instead of as a timeout.
    ASSERT_TRUE(TickUntil([&] { return loaded + failed > 0; }));
    Ticks(2);  // messaging completions arrive through the main-thread queue

    // The check's completion is reported either way; the outcome is in the flag.
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(FireBaseInit::firebaseReady.load(), GetParam().ready);
    // Analytics is switched on whatever the check said, unlike messaging, which stays off when the
    // flag is false.
    EXPECT_TRUE(cloud::Analytics::analyticsCollectionEnabled());
    EXPECT_EQ(remoteConfigStarts, 1);  // the manager itself tests the flag
    EXPECT_EQ(log.Count("Firebase Init Succes"), 1);
    EXPECT_EQ(log.Count("Firebase Init Failed"), 0);

    const std::vector<std::string> ready = {"Firebase Messaging Initialized", "SubscribeAsync completed",
                                            "RequestPermissionAsync completed", "Received Registration Token"};
    if (GetParam().ready) {
        EXPECT_EQ(log.Count("Firebase is ready for use."), 1);
        for (const auto& line : ready) EXPECT_EQ(log.Count(line), 1) << line;
        EXPECT_EQ(cloud::Messaging::subscribedTopics(), std::set<std::string>{"dizivuzirez"});
    } else {
        EXPECT_EQ(log.Count("Firebase is ready for use."), 0);
        ASSERT_EQ(log.Count("Could not resolve all Firebase dependencies: Disabled"), 1);
        for (const auto& line : ready) EXPECT_EQ(log.Count(line), 0) << line;
        EXPECT_TRUE(cloud::Messaging::subscribedTopics().empty());
    }

    // Listeners of the scene run before the built-in one.
    std::vector<std::string> order;
    for (const auto& [level, line] : log.Lines()) {
        if (line == "scene listener" || line == "Firebase Init Succes") order.push_back(line);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"scene listener", "Firebase Init Succes"}));

    ASSERT_NE(FireBaseInit::instance, nullptr);
    // Built in the game scene but found in the persistent one, which is how the object outlives a
    // scene load.
    EXPECT_EQ(FireBaseInit::instance->node()->scene(), &engine.scenes().persistentScene());
}

INSTANTIATE_TEST_SUITE_P(Settings, FireBaseInitReadiness,
                         ::testing::Values(Outcome{"true", true}, Outcome{"false", false}),
                         [](const auto& p) { return std::string(p.param.ready ? "Available" : "Disabled"); });

// The first frame's work (a new record's first level report, for one) runs before the answer in
// every run, and the services start in the same frame every time.
TEST_F(FireBaseInitTest, TheStandInAnswerIsReportedInTheFrameAfterStart) {
    testing::ThreadSafeLog log;
    engine::Engine& engine = StartEngine([this](engine::Scene& s) { BuildServices(s); });
    // No frame has this number, so a listener that never runs fails the check for frame 2.
    long long loadedIn = -1;
    FireBaseInit::instance->OnFirebaseLoaded.AddListener([&] { loadedIn = engine.time().frameCount; });

    Ticks(1);  // Start runs the check
    EXPECT_FALSE(FireBaseInit::firebaseReady.load());
    EXPECT_FALSE(cloud::Analytics::analyticsCollectionEnabled());
    EXPECT_EQ(log.Count("Firebase is ready for use."), 0);
    Ticks(1);
    EXPECT_TRUE(FireBaseInit::firebaseReady.load());
    EXPECT_EQ(loadedIn, 2);
    Ticks(1);  // the messaging completions come through the main-thread queue
    EXPECT_EQ(log.Count("SubscribeAsync completed"), 1);
}

TEST_F(FireBaseInitTest, SecondCopyFromASceneReloadDestroysItselfWithoutCheckingAgain) {
    FirebaseEvent::initializeRemoteConfig = [this] { ++remoteConfigStarts; };
    testing::ThreadSafeLog log;
    engine::Engine& engine = StartEngine([this](engine::Scene& s) { BuildServices(s); });
    ASSERT_TRUE(TickUntil([&] { return loaded > 0; }));
    // Kept to compare addresses after the reload: the first copies must remain the instances.
    FireBaseInit* first = FireBaseInit::instance;
    FCMManager* push = FCMManager::instance;

    // Runs BuildServices again, which makes a second Services and Push node.
    engine.scenes().LoadSceneNow("Game");
    Ticks(3);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // room for a check that should not run
    // Delivers whatever a second check would have queued during the sleep.
    Ticks(3);

    EXPECT_EQ(FireBaseInit::instance, first);
    EXPECT_EQ(FCMManager::instance, push);
    EXPECT_EQ(log.Count("Firebase is ready for use."), 1);
    EXPECT_EQ(log.Count("Firebase Init Succes"), 1);
    EXPECT_EQ(remoteConfigStarts, 1);
    // Null here proves two things: the second copies are gone, and the first ones don't live in
    // the active scene.
    EXPECT_EQ(engine.scenes().activeScene()->FindRoot("Services"), nullptr);
    EXPECT_EQ(engine.scenes().activeScene()->FindRoot("Push"), nullptr);
}

TEST_F(FireBaseInitTest, MissingManagersAreSkippedWithALogLine) {
    // The flag is true so that the missing managers are the reason nothing starts. No engine runs
    // here, so no FCMManager instance is present, and the test sets no remote configuration hook.
    FireBaseInit::firebaseReady = true;
    testing::ThreadSafeLog log;
    FirebaseEvent::FireInitSuccses();
    EXPECT_EQ(log.Count("Firebase Init Succes"), 1);
    EXPECT_EQ(log.Count("no remote configuration manager"), 1);
    EXPECT_EQ(log.Count("no push messaging manager"), 1);
}

}  // namespace
}  // namespace tenfold
