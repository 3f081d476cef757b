// Headless frames of a scene the size of the game: the whole update (events, triggers, Update,
// routines, tweens, invokes), and the trigger pass alone over a field of still boxes (10 x 10 as on
// the board, and 40 x 40) with a 25-box piece moving across it. Rendering is off, as in headless
// play.
#include <algorithm>

#include <benchmark/benchmark.h>

#include "bench/SyntheticGameScene.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/physics/TriggerSystem.h"

namespace {

struct Fixture {
    engine::HeadlessPlatform platform;
    engine::Engine engine{platform};
    Fixture() {
        engine::Log::SetStderrEnabled(false);
        engine.scenes().Register("Synthetic", bench::BuildSyntheticGameScene);
        engine.scenes().LoadSceneNow("Synthetic");
        for (int i = 0; i < 10; ++i) engine.Tick();
    }
};

void BM_HeadlessGameFrame(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) f.engine.Tick();
}
BENCHMARK(BM_HeadlessGameFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Arg: squares on a side of the still field. Each iteration moves the piece a few units along a
// path over the field (so some pairs change every frame) and runs the pass.
void BM_TriggerPass(benchmark::State& state) {
    engine::HeadlessPlatform platform;
    engine::Engine engine{platform};
    engine::Log::SetStderrEnabled(false);
    const int side = static_cast<int>(state.range(0));
    engine.scenes().Register("Field", [side](engine::Scene& scene) { bench::BuildTriggerField(scene, side); });
    engine.scenes().LoadSceneNow("Field");
    engine.Tick();
    engine::Node* piece = engine.scenes().activeScene()->roots()[0]->GetChild(1);
    const float reach = static_cast<float>(side) * 50 - 250;
    int i = 0;
    for (auto _ : state) {
        const float t = static_cast<float>(i++ % 400) / 400.f;
        piece->SetLocalPosition({-reach + 2 * reach * t, reach * 0.5f - reach * t, 0});
        engine.triggers().Step();
    }
    state.counters["triggers"] = static_cast<double>(engine.triggers().triggerCount());
    state.counters["pairs"] = static_cast<double>(engine.triggers().pairCount());
}
BENCHMARK(BM_TriggerPass)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
