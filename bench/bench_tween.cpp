// The tweens phase with a busy scene's worth of animations: endless tweens of every node
// property, a few looping sequences and a stream of short tweens made and finished each frame.
// Also counts heap allocations per step of the long-running set, which must stay at zero.
#include <atomic>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {
std::atomic<long long> gAllocations{0};
}  // namespace

// The replacement pair below is malloc/free on both sides; GCC cannot see that once inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int NODES = 150;
constexpr float FRAME = 1.f / 60;

struct Fixture {
    engine::HeadlessPlatform platform;
    engine::Engine engine{platform};
    engine::Scene* scene = nullptr;

    Fixture() {
        engine::Log::SetStderrEnabled(false);
        engine.scenes().Register("Bench", [this](engine::Scene& s) { scene = &s; });
        engine.scenes().LoadSceneNow("Bench");
        engine.Tick();
        using engine::Tweens;
        for (int i = 0; i < NODES; ++i) {
            engine::Node* node = scene->CreateRoot("Animated");
            float phase = static_cast<float>(i % 7) * 0.1f;
            switch (i % 5) {
                case 0: Tweens::LocalMove(node, {100, 50, 0}, 1 + phase).SetLoops(-1, engine::LoopType::Yoyo); break;
                case 1: Tweens::Scale(node, 0.8f, 1 + phase).SetEase(engine::Ease::OutBack).SetLoops(-1); break;
                case 2: Tweens::Rotate(node, -180, 2, engine::RotateMode::Beyond360).SetLoops(-1); break;
                case 3: Tweens::Fade(node, 0, 0.5f + phase).SetLoops(-1, engine::LoopType::Yoyo); break;
                default:
                    Tweens::Sequence()
                        .Append(Tweens::LocalMoveY(node, 30, 0.3f))
                        .Join(Tweens::Fade(node, 0.5f, 0.3f))
                        .AppendInterval(0.2f)
                        .Append(Tweens::PunchScale(node, {-0.2f, -0.2f, -0.2f}, 0.25f))
                        .SetLoops(-1);
                    break;
            }
        }
    }
};

void BM_TweenStepLongRunning(benchmark::State& state) {
    Fixture f;
    engine::TweenManager& tweens = f.engine.tweens();
    tweens.Step(FRAME, FRAME);
    long long before = gAllocations.load();
    long long steps = 0;
    for (auto _ : state) {
        tweens.Step(FRAME, FRAME);
        ++steps;
    }
    state.counters["allocs_per_step"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(steps > 0 ? steps : 1);
}
BENCHMARK(BM_TweenStepLongRunning)->Unit(benchmark::kMicrosecond);

// Press punches: ten short tweens made and finished every frame on top of the long-running set.
void BM_TweenStepWithChurn(benchmark::State& state) {
    Fixture f;
    engine::TweenManager& tweens = f.engine.tweens();
    engine::Node* button = f.scene->CreateRoot("Button");
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) engine::Tweens::PunchScale(button, {-0.2f, -0.2f, -0.2f}, FRAME);
        tweens.Step(FRAME, FRAME);
        tweens.Step(FRAME, FRAME);
    }
}
BENCHMARK(BM_TweenStepWithChurn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
