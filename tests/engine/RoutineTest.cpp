/*
 * Runs coroutines through whole engine frames on the headless platform and compares the frame
 * numbers in which they resume. The fixture loads a scene with a Runner on one node and ticks
 * once, so a test body begins after frame 1. A test starts a routine between two ticks, ticks a
 * known number of times and reads `resumedAt`. That list and `counter` live on the component, so
 * they carry over from one routine to the next unless the test resets them.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/RoutineScheduler.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/headless/HeadlessPlatform.h"

using namespace engine;

namespace {

class Runner : public Component {
public:
    std::vector<long long> resumedAt;  // frame numbers
    int counter = 0;

    Routine Waits(std::function<Routine(Runner&)> body) { co_await body(*this); }
    Routine Seconds(double s) {
        co_await WaitForSeconds(s);
        resumedAt.push_back(Time::frameCount());
    }
    Routine Realtime(double s) {
        co_await WaitForSecondsRealtime(s);
        resumedAt.push_back(Time::frameCount());
    }
    // The frame number is stored after each resume, so n = 3 started in frame 1 records 2, 3, 4
    // and not the starting frame.
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await NextFrame();
            resumedAt.push_back(Time::frameCount());
        }
    }
    Routine EndOfFrame() {
        co_await WaitForEndOfFrame();
        resumedAt.push_back(Time::frameCount());
    }
    Routine Until() {
        // The condition captures `this` and not a copy of `counter`, so a test can release the
        // routine by writing the field between frames.
        co_await WaitUntil([this] { return counter >= 3; });
        resumedAt.push_back(Time::frameCount());
    }
    Routine Child() {
        co_await Seconds(0.1);
        // The parent's entry is negated to tell it from the one Seconds pushes into the same list.
        resumedAt.push_back(-Time::frameCount());
    }
};

struct RoutineTest : ::testing::Test {
    // Declared before the engine, which is built on it, and so destroyed after it.
    engine::HeadlessPlatform platform;
    Engine engine{platform};
    Runner* runner = nullptr;
    Node* node = nullptr;

    void SetUp() override {
        // The scene owns the node and its Runner. Both pointers are filled in while the scene
        // loads and are of no use once the node is destroyed.
        engine.scenes().Register("Test", [this](Scene& scene) {
            node = scene.CreateRoot("N");
            runner = node->AddComponent<Runner>();
        });
        engine.scenes().LoadSceneNow("Test");
        engine.Tick();  // frame 1 (delta 0)
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick();
    }
};

// Frame k starts at game time (k - 1) / 60, so a wait of s seconds started in frame 1 ends in the
// first frame whose start time reaches s.
TEST_F(RoutineTest, GameTimeWaitsFollowTheTimeScale) {
    struct Case {
        float timeScale;
        double seconds;
        std::vector<long long> expected;
    };
    // At scale 1, half a second is 30 frames of 1/60, so the wait ends in frame 31. At scale 2 it
    // takes 15 frames and ends in 16. At scale 0 game time stands still and it never ends. A wait
    // of 0 still gives up the current frame and resumes in the next.
    for (const Case& c : {Case{1, 0.5, {31}}, Case{2, 0.5, {16}}, Case{0, 0.5, {}}, Case{1, 0, {2}}}) {
        runner->resumedAt.clear();
        Time::SetTimeScale(c.timeScale);
        long long start = Time::frameCount();
        runner->StartCoroutine(runner->Seconds(c.seconds));
        Frames(40);
        std::vector<long long> relative;
        // Counts the starting frame as 1, whatever ran before. The second case starts in frame 41
        // and resumes in 56, which gives 56 - 41 + 1 = 16.
        for (long long f : runner->resumedAt) relative.push_back(f - start + 1);
        EXPECT_EQ(relative, c.expected) << "scale " << c.timeScale << " seconds " << c.seconds;
        // The routine of the scale 0 case is still waiting here; left alone, it would resume
        // during the next case and add a frame to its list.
        runner->StopAllCoroutines();
    }
}

TEST_F(RoutineTest, RealtimeWaitsIgnoreAFrozenTimeScale) {
    Time::SetTimeScale(0);
    runner->StartCoroutine(runner->Realtime(0.5));
    Frames(40);
    ASSERT_EQ(runner->resumedAt.size(), 1u);
    EXPECT_EQ(runner->resumedAt[0], 31);
}

TEST_F(RoutineTest, FrameWaitsUntilAndEndOfFrame) {
    runner->StartCoroutine(runner->Frames(3));
    Frames(5);
    EXPECT_EQ(runner->resumedAt, (std::vector<long long>{2, 3, 4}));

    runner->resumedAt.clear();
    runner->StartCoroutine(runner->EndOfFrame());  // between frames: resumes at the end of the next
    Frames(1);
    // Frame 1 and five more ticks make 6, so the next frame is 7.
    EXPECT_EQ(runner->resumedAt, (std::vector<long long>{7}));

    runner->resumedAt.clear();
    runner->StartCoroutine(runner->Until());
    Frames(2);
    EXPECT_TRUE(runner->resumedAt.empty());
    runner->counter = 3;
    Frames(1);
    // Frames 8 and 9 pass with `counter` at 0. The condition is first true in frame 10, and the
    // routine resumes in that frame.
    EXPECT_EQ(runner->resumedAt, (std::vector<long long>{10}));
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
    runner->StartCoroutine(runner->Child());
    Frames(10);
    ASSERT_EQ(runner->resumedAt.size(), 2u);
    EXPECT_GT(runner->resumedAt[0], 0);
    EXPECT_EQ(runner->resumedAt[1], -runner->resumedAt[0]);  // same frame
}

TEST_F(RoutineTest, StoppedByHandleByDeactivationAndByDestroy) {
    RoutineHandle h = runner->StartCoroutine(runner->Frames(100));
    Frames(2);
    runner->StopCoroutine(h);
    EXPECT_FALSE(runner->IsRoutineRunning(h));
    Frames(2);
    // Both entries come from the two ticks before the stop; the two ticks after it must add none.
    EXPECT_EQ(runner->resumedAt.size(), 2u);

    h = runner->StartCoroutine(runner->Frames(100));
    runner->SetEnabled(false);  // disabling only the component keeps the routine
    Frames(1);
    EXPECT_TRUE(runner->IsRoutineRunning(h));
    runner->SetEnabled(true);
    node->SetActive(false);
    EXPECT_FALSE(runner->IsRoutineRunning(h));
    // The handle 0 means that no routine was started.
    EXPECT_EQ(runner->StartCoroutine(runner->Frames(1)), 0u);  // refused on an inactive node
    node->SetActive(true);

    h = runner->StartCoroutine(runner->Frames(100));
    Destroy(node);
    Frames(1);
    // Asks the scheduler and not `runner`, which went away with its node.
    EXPECT_FALSE(engine.routines().IsRunning(h));
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, ARoutineMayDeactivateItsOwnNode) {
    struct SelfStopper : Component {
        int steps = 0;
        Routine Run() {
            ++steps;
            co_await NextFrame();
            ++steps;
            // The routine is switched off while its own code is running. It carries on to the next
            // co_await and is dropped there, so `steps` stops at 2 and the scheduler keeps
            // nothing.
            node()->SetActive(false);
            co_await NextFrame();
            ++steps;  // never reached
        }
    };
    auto* stopper = node->AddComponent<SelfStopper>();
    stopper->StartCoroutine(stopper->Run());
    Frames(5);
    EXPECT_EQ(stopper->steps, 2);
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}

}  // namespace
