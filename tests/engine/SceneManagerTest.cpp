/*
 * Loads scenes by name and by position and checks when the old one gives way to the new one. Each
 * registered scene has a function that builds its nodes, and their Tagged components write to one
 * shared event list, which shows the order of teardown and wake-up. The fixture registers Home
 * before Game, which makes their positions 0 and 1, and loads Home at once. An asynchronous load
 * makes its progress inside Tick.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/headless/HeadlessPlatform.h"

using namespace engine;

namespace {

// Outlives each test, so SetUp has to clear it before the first scene loads.
std::vector<std::string> gEvents;

class Tagged : public Component {
public:
    explicit Tagged(std::string tag) : _tag(std::move(tag)) {}
    void Awake() override { gEvents.push_back(_tag + ".Awake"); }
    void OnDestroy() override { gEvents.push_back(_tag + ".OnDestroy"); }

private:
    std::string _tag;
};

struct SceneManagerTest : ::testing::Test {
    engine::HeadlessPlatform platform;
    Engine engine{platform};
    void SetUp() override {
        gEvents.clear();
        engine.scenes().Register("Home", [](Scene& s) { s.CreateRoot("HomeRoot")->AddComponent<Tagged>("home"); });
        engine.scenes().Register("Game", [](Scene& s) {
            s.CreateRoot("GameRoot")->AddComponent<Tagged>("game");
            s.CreateRoot("Service")->AddComponent<Tagged>("service");
        });
        engine.scenes().LoadSceneNow("Home");
    }
};

TEST_F(SceneManagerTest, AsyncLoadReportsProgressAndSwapsAtTheEndOfTheNextFrame) {
    auto op = engine.scenes().LoadSceneAsync("Game");
    ASSERT_TRUE(op);
    EXPECT_FLOAT_EQ(op->progress, 0);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Home");
    float progressDuringFrame = -1;
    // Progress has to be read in the middle of the frame, because the load is already done when
    // Tick returns. The starting value of -1 would show that the observer never saw the Update
    // phase.
    engine.SetPhaseObserver([&](FramePhase p) {
        if (p == FramePhase::Update) progressDuringFrame = op->progress;
    });
    engine.Tick();
    EXPECT_FLOAT_EQ(progressDuringFrame, 0.9f);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Game");
    EXPECT_EQ(engine.scenes().activeSceneBuildIndex(), 1);
    // The old scene is torn down before the new one wakes.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"home.Awake", "home.OnDestroy", "game.Awake", "service.Awake"}));
}

TEST_F(SceneManagerTest, PersistentNodesSurviveLoadsByNameAndPosition) {
    engine.scenes().LoadSceneNow("Game");
    Node* service = engine.scenes().activeScene()->FindRoot("Service");
    // Moves the node into the persistent scene, so tearing down Game passes it by. One Awake and
    // no OnDestroy then show that it is the same node and not a rebuilt one.
    engine.scenes().DontDestroyOnLoad(service);
    // Taken before the load, so that the node's survival can be tested before it is used.
    Ref<Node> ref(service);
    engine.scenes().LoadSceneAsync(0);
    engine.Tick();
    EXPECT_EQ(engine.scenes().activeSceneName(), "Home");
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->scene(), &engine.scenes().persistentScene());
    EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "service.OnDestroy"), 0);
    EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "service.Awake"), 1);
}

TEST_F(SceneManagerTest, UnknownScenesAreRefusedWithALogLine) {
    LogCapture log;
    EXPECT_FALSE(engine.scenes().LoadSceneAsync("Nowhere"));
    // Only positions 0 and 1 are registered. A refused load returns an empty operation and leaves
    // the active scene as it was.
    EXPECT_FALSE(engine.scenes().LoadSceneAsync(7));
    EXPECT_TRUE(log.Contains("no scene named 'Nowhere'"));
    EXPECT_TRUE(log.Contains("no scene at position 7"));
    EXPECT_EQ(engine.scenes().activeSceneName(), "Home");
}

}  // namespace
