/*
 * Drives named, delayed calls by ticking a headless engine by hand, so time advances per frame and
 * not with the real clock. SetUp loads a scene with one Caller, whose Awake registers "Ping", and
 * runs one frame. Each test then schedules a call, runs a number of frames and checks what was
 * recorded.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/headless/HeadlessPlatform.h"

using namespace engine;

namespace {

class Caller : public Component {
public:
    std::vector<long long> calls;
    void Awake() override {
        RegisterMethod("Ping", [this] { calls.push_back(Time::frameCount()); });
    }
};

struct InvokeTest : ::testing::Test {
    engine::HeadlessPlatform platform;
    Engine engine{platform};
    Caller* caller = nullptr;
    Node* node = nullptr;
    void SetUp() override {
        engine.scenes().Register("Test", [this](Scene& scene) {
            node = scene.CreateRoot("N");
            caller = node->AddComponent<Caller>();
        });
        // The builder registered above fills node and caller, so both are null until this call.
        engine.scenes().LoadSceneNow("Test");
        engine.Tick();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick();
    }
};

TEST_F(InvokeTest, DelayedAndRepeatingCallsOnGameTime) {
    caller->Invoke("Ping", 0.5f);
    EXPECT_TRUE(caller->IsInvoking("Ping"));
    Frames(40);
    // SetUp used frame 1, and 30 more frames of 1/60 s make 0.5 s, which is frame 31. The single
    // entry also shows that Invoke does not repeat.
    EXPECT_EQ(caller->calls, (std::vector<long long>{31}));
    EXPECT_FALSE(caller->IsInvoking("Ping"));

    caller->calls.clear();
    caller->InvokeRepeating("Ping", 0.f, 0.25f);
    Frames(31);
    EXPECT_EQ(caller->calls.size(), 3u);  // at 0, 0.25 and 0.5 s
    caller->CancelInvoke("Ping");
    // Enough frames to pass 0.75 s, when a fourth call would have come without the cancel.
    Frames(30);
    EXPECT_EQ(caller->calls.size(), 3u);
}

TEST_F(InvokeTest, FrozenTimeHoldsInvokesAndDestroyCancelsThem) {
    Time::SetTimeScale(0);
    caller->Invoke("Ping", 0.1f);
    Frames(30);
    EXPECT_TRUE(caller->calls.empty());
    Time::SetTimeScale(1);
    int calledAfterDestroy = 0;
    // Replaces the recording method with one that counts in a local, because caller goes away with
    // its node and its list cannot be read afterwards.
    caller->RegisterMethod("Ping", [&calledAfterDestroy] { ++calledAfterDestroy; });
    Destroy(node);
    Frames(30);
    EXPECT_EQ(calledAfterDestroy, 0);
}

TEST_F(InvokeTest, UnknownNameIsLoggedNotCalled) {
    LogCapture log;
    caller->Invoke("Nope", 0);
    Frames(2);
    EXPECT_TRUE(log.Contains("no operation named 'Nope'"));
}

}  // namespace
