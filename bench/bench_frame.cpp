// Headless frames of a scene the size of the game: the whole update (events, triggers, Update,
// routines, tweens, invokes) and the trigger pass alone. Rendering is off, as in headless play.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/SyntheticGameScene.h"
#include "engine/Engine.h"
#include "engine/Log.h"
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

void BM_TriggerPass(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) f.engine.triggers().Step();
}
BENCHMARK(BM_TriggerPass)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
