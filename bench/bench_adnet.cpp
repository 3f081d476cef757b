// What the simulated ad network costs the frame loop: building its layer (the first call of a
// run, banner included), opening each full-screen card the first time (its pictures are painted
// then), and a frame with a card up.
#include <memory>

#include <benchmark/benchmark.h>

#include "adnet/SimulatedAdNetwork.h"
#include "engine/Context.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/headless/HeadlessPlatform.h"

namespace {

// Members are built from top to bottom and destroyed in reverse, so this reference to the network
// is dropped while the engine, platform and context still exist.
struct Run {
    engine::ScopedContext context;
    engine::HeadlessPlatform platform;
    engine::Engine engine{platform};
    std::shared_ptr<adnet::SimulatedAdNetwork> network;

    Run() {
        engine::Log::SetStderrEnabled(false);
        adnet::AdNetworkSettings settings;
        settings.latency = {0, 0, 0, 0};
        network = std::make_shared<adnet::SimulatedAdNetwork>(settings);
        // The engine's first frame runs here, which keeps its cost out of the timed parts below.
        engine.Tick();
    }
};

void BM_FirstInitialize(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh Run for each iteration, because only the first Initialize on a network is
        // wanted. Building and destroying it happen with the timer stopped.
        auto run = std::make_unique<Run>();
        state.ResumeTiming();
        run->network->Initialize();
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstInitialize)->Unit(benchmark::kMillisecond);

void BM_FirstCardOpen(benchmark::State& state) {
    // Argument 0 opens the interstitial, 1 the rewarded video.
    const bool video = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<Run>();
        run->network->Initialize();
        run->engine.Tick();
        // Only the Show call is timed; no Tick follows it, so later frames with the card are not
        // counted.
        state.ResumeTiming();
        if (video) {
            run->network->ShowRewardedVideo(nullptr);
        } else {
            run->network->ShowInterstitial(nullptr);
        }
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstCardOpen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FrameWithVideoUp(benchmark::State& state) {
    Run run;
    run.network->Initialize();
    run.engine.Tick();
    run.network->ShowRewardedVideo(nullptr);
    for (auto _ : state) {
        run.engine.Tick();
        // Once the card has gone, one untimed Tick and a new Show bring it back, so the following
        // timed frames have a card up again.
        if (!run.network->IsCardOnScreen()) {
            state.PauseTiming();
            run.engine.Tick();
            run.network->ShowRewardedVideo(nullptr);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_FrameWithVideoUp)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
