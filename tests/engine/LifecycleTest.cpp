/*
 * Pins down when the engine calls a component and in what order, from scene build to destruction.
 * Recorder components append a tagged entry to one shared list for each callback, and the tests
 * compare the whole list, so a missing, extra or misplaced call fails. The fixture builds a root
 * with Recorder "A" and an inactive child with Recorder "H". Tests usually clear the list just
 * before the step they examine and then tick by hand. The last tests cover frame phases, node
 * transforms and prefab copies.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Prefab.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/headless/HeadlessPlatform.h"

using namespace engine;

namespace {

// Lives outside the components so that entries such as OnDestroy can still be read after their
// component is gone. All tests share it, so SetUp clears it.
std::vector<std::string> gCalls;

class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : _tag(std::move(tag)) {}
    void Awake() override { gCalls.push_back(_tag + ".Awake"); }
    void OnEnable() override { gCalls.push_back(_tag + ".OnEnable"); }
    void Start() override { gCalls.push_back(_tag + ".Start"); }
    void Update() override { gCalls.push_back(_tag + ".Update"); }
    void OnDisable() override { gCalls.push_back(_tag + ".OnDisable"); }
    void OnDestroy() override { gCalls.push_back(_tag + ".OnDestroy"); }
    void OnApplicationPause(bool paused) override { gCalls.push_back(_tag + (paused ? ".Pause" : ".Resume")); }

private:
    std::string _tag;
};

struct LifecycleTest : ::testing::Test {
    engine::HeadlessPlatform platform;
    // Takes a reference to platform, so it must be declared after it: members are built in this
    // order and destroyed in reverse.
    Engine engine{platform};
    Node* root = nullptr;

    void SetUp() override {
        gCalls.clear();
        engine.scenes().Register("Test", [this](Scene& scene) {
            root = scene.CreateRoot("Root");
            root->AddComponent<Recorder>("A");
            Node* hidden = root->CreateChild("Hidden");
            // Switched off before the component is added, so "H" has never been active when a test
            // begins.
            hidden->SetActive(false);
            hidden->AddComponent<Recorder>("H");
            // Marks the end of the builder: an entry before it would be a callback made while the
            // scene was still being built.
            gCalls.push_back("built");
        });
        engine.scenes().LoadSceneNow("Test");
    }
};

TEST_F(LifecycleTest, NoCallbackWhileBuildingThenAwakeEnableStartUpdate) {
    EXPECT_EQ(gCalls, (std::vector<std::string>{"built", "A.Awake", "A.OnEnable"}));
    gCalls.clear();
    engine.Tick();
    engine.Tick();
    // Start comes once, in the first tick and ahead of that tick's update. "H" does not appear,
    // since its node is inactive.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"A.Start", "A.Update", "A.Update"}));
}

TEST_F(LifecycleTest, AwakeIsDeferredUntilTheNodeFirstBecomesActive) {
    Node* hidden = root->GetChildWithName("Hidden");
    engine.Tick();
    gCalls.clear();
    hidden->SetActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"H.Awake", "H.OnEnable"}));
    hidden->SetActive(false);
    hidden->SetActive(true);
    // The list is not cleared in between, so this shows Awake once for two activations, while
    // OnEnable comes with each.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"H.Awake", "H.OnEnable", "H.OnDisable", "H.OnEnable"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtreeAndDisabledComponentsSkipUpdate) {
    engine.Tick();
    auto* a = root->GetComponent<Recorder>();
    gCalls.clear();
    a->SetEnabled(false);
    engine.Tick();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"A.OnDisable"}));
    // Enabled again so that the OnDisable expected below is caused by the node being switched off
    // and not by the component's own switch.
    a->SetEnabled(true);
    gCalls.clear();
    root->SetActive(false);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"A.OnDisable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndRefsReadNull) {
    engine.Tick();
    // A Ref can be tested after its target is destroyed, while the plain root pointer would then
    // dangle.
    Ref<Node> ref(root);
    Ref<Recorder> comp(root->GetComponent<Recorder>());
    gCalls.clear();
    Destroy(root);
    EXPECT_TRUE(ref);  // still there until the destroy phase
    engine.Tick();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(comp);
    // It still updated in the frame it was destroyed; the never-awoken child gets no OnDestroy.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"A.Update", "A.OnDisable", "A.OnDestroy"}));
}

TEST_F(LifecycleTest, ComponentAddedToALiveNodeWakesAtOnceAndStartsNextFrame) {
    engine.Tick();
    gCalls.clear();
    root->AddComponent<Recorder>("B");
    EXPECT_EQ(gCalls, (std::vector<std::string>{"B.Awake", "B.OnEnable"}));
    engine.Tick();
    // The new component's Start comes before "A.Update", although "A" was there first: pending
    // starts run before the frame's updates.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"B.Awake", "B.OnEnable", "B.Start", "A.Update", "B.Update"}));
}

// Has no Update of its own: it must still get its Start, and nothing about it may disturb the
// others' updates after it drops out of the update list.
class StartOnly : public Component {
public:
    void Start() override { gCalls.push_back("S.Start"); }
};

TEST_F(LifecycleTest, UpdatesFollowTreeOrderThroughSwitchesReordersAndDestroys) {
    Node* b = root->CreateChild("B");
    b->AddComponent<Recorder>("B");
    Node* c = root->CreateChild("C");
    c->AddComponent<Recorder>("C");
    c->AddComponent<StartOnly>();
    engine.Tick();
    // After two ticks all starts are done, so the lists below hold only updates and the effects of
    // each switch.
    engine.Tick();
    gCalls.clear();
    using Calls = std::vector<std::string>;

    b->SetActive(false);
    engine.Tick();
    b->SetActive(true);
    engine.Tick();
    // "B" comes back between "A" and "C", its place in the tree, and is not appended behind those
    // that stayed active.
    EXPECT_EQ(gCalls, (Calls{"B.OnDisable", "A.Update", "C.Update", "B.OnEnable", "A.Update", "B.Update", "C.Update"}));

    gCalls.clear();
    c->SetAsFirstSibling();
    engine.Tick();
    // Moving a node among its siblings changes the update order from the next tick, with no
    // switching off and on.
    EXPECT_EQ(gCalls, (Calls{"A.Update", "C.Update", "B.Update"}));

    gCalls.clear();
    engine::Destroy(c);
    engine.Tick();
    engine.Tick();
    // "C" still updates in the first tick and leaves at its end. The second tick shows that the
    // remaining two keep their order.
    EXPECT_EQ(gCalls,
              (Calls{"A.Update", "C.Update", "B.Update", "C.OnDisable", "C.OnDestroy", "A.Update", "B.Update"}));
}

TEST_F(LifecycleTest, BackgroundAndForegroundReachActiveComponentsOnce) {
    gCalls.clear();
    engine.SetBackground(true);
    // Repeating the same state must add no second "A.Pause". "H" gets neither call because its
    // node is inactive.
    engine.SetBackground(true);
    engine.SetBackground(false);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"A.Pause", "A.Resume"}));
}

TEST(EngineFrame, PhasesRunInTheDocumentedOrder) {
    engine::HeadlessPlatform platform;
    Engine engine(platform);
    std::vector<FramePhase> phases;
    // Set before the tick so that the first phase is caught too. Destroys comes last, which is why
    // a destroyed node still updates in its final frame.
    engine.SetPhaseObserver([&](FramePhase p) { phases.push_back(p); });
    engine.Tick();
    EXPECT_EQ(phases, (std::vector<FramePhase>{FramePhase::Time, FramePhase::SceneBuild, FramePhase::Events,
                                               FramePhase::Triggers, FramePhase::Update, FramePhase::Routines,
                                               FramePhase::Tweens, FramePhase::Invokes, FramePhase::Render,
                                               FramePhase::EndOfFrame, FramePhase::Destroys}));
}

TEST(NodeTransform, WorldPositionFollowsParentScaleAndRotation) {
    auto parent = Node::Create("P");
    parent->SetLocalPosition({100, 50});
    parent->SetLocalScale({2, 2, 1});
    parent->SetLocalRotation(90);
    Node* child = parent->CreateChild("C");
    child->SetLocalPosition({10, 0});
    Vec3 world = child->position();
    EXPECT_NEAR(world.x, 100, 1e-3);
    // Scale, then rotation, then offset: (10, 0) doubles to (20, 0), turns by 90 degrees to (0,
    // 20), and adding (100, 50) gives (100, 70).
    EXPECT_NEAR(world.y, 70, 1e-3);
    // SetPosition takes a world position and must undo the parent's transform: (0, 0) becomes the
    // local position (-25, 50), which leads back to the origin.
    child->SetPosition({0, 0});
    EXPECT_NEAR(child->position().x, 0, 1e-3);
    EXPECT_NEAR(child->position().y, 0, 1e-3);
    EXPECT_EQ(parent->GetChildWithName("C"), child);
    EXPECT_EQ(parent->GetChildWithName("missing"), nullptr);
}

}  // namespace

namespace {

TEST_F(LifecycleTest, InstantiatedCopiesWakeOnceAttachedAndAreIndependent) {
    engine::Prefab prefab = [] {
        auto node = Node::Create("Copy");
        node->AddComponent<Recorder>("P");
        node->CreateChild("Inner");
        return node;
    };
    engine.Tick();
    gCalls.clear();
    Node* a = engine::Instantiate(prefab, root);
    Node* b = engine::Instantiate(prefab, root);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_NE(a->GetChildWithName("Inner"), nullptr);
    // Each copy wakes inside its own Instantiate call, with no tick needed, so the two pairs
    // follow one another.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"P.Awake", "P.OnEnable", "P.Awake", "P.OnEnable"}));
    LogCapture log;
    // An empty prefab yields null and a log line, so callers have to check the result before using
    // it.
    EXPECT_EQ(engine::Instantiate(engine::Prefab{}, root), nullptr);
    EXPECT_TRUE(log.Contains("Instantiate"));
}

}  // namespace
