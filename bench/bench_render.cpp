// Offscreen software rendering of a frame the size of the game's at 1080 x 1920: 100 board
// squares, 25 rotated piece squares and 20 labels (bench/SyntheticGameScene.h), drawn by the
// render pass through the same context the window uses. Only the render phase is timed.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/RawSdlFrame.h"
#include "bench/SyntheticGameScene.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/render/RenderPass.h"
#include "engine/ui/Image.h"

namespace {

struct Fixture {
    engine::HeadlessPlatform platform;
    engine::Engine engine{platform};
    Fixture() {
        engine::Log::SetStderrEnabled(false);
        std::string error;
        if (!platform.EnableRendering(error)) engine::Log::Error(error);
        engine.scenes().Register("Synthetic", bench::BuildSyntheticGameScene);
        engine.scenes().LoadSceneNow("Synthetic");
        // Mid-animation: squares scaled by their tweens, the piece over the board.
        for (int i = 0; i < 30; ++i) engine.Tick();
    }
    void Render() {
        engine::RenderContext* context = platform.BeginFrame(engine::Color::Hex(0x10173a), true);
        if (context == nullptr) return;
        engine::RenderTree(engine, *context);
        platform.EndFrame();
    }
};

void BM_OffscreenGameFrame(benchmark::State& state) {
    Fixture f;
    f.Render();  // textures made once, as on the first frame of a scene
    for (auto _ : state) f.Render();
    if (const auto* context = f.platform.renderContext()) {
        state.counters["textTextures"] = static_cast<double>(context->stats().textTexturesCreated);
    }
}
BENCHMARK(BM_OffscreenGameFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Every square tinted (one white block sprite coloured per square, as a palette would be).
void BM_OffscreenTintedFrame(benchmark::State& state) {
    Fixture f;
    static constexpr unsigned PALETTE[5] = {0xff5a5a, 0xffc23d, 0x4fd16a, 0x3da5ff, 0xb06bff};
    std::vector<engine::Image*> images;
    for (const auto& root : f.engine.scenes().activeScene()->roots()) root->GetComponentsInChildren(images);
    for (std::size_t i = 0; i < images.size(); ++i) images[i]->color = engine::Color::Hex(PALETTE[i % 5]);
    f.Render();
    for (auto _ : state) f.Render();
}
BENCHMARK(BM_OffscreenTintedFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same with the scene animating between renders (tweens, triggers), as a recorded run does.
void BM_HeadlessFrameWithRender(benchmark::State& state) {
    Fixture f;
    f.platform.SetAlwaysRender(true);
    f.engine.Tick();
    for (auto _ : state) f.engine.Tick();
}
BENCHMARK(BM_HeadlessFrameWithRender)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

// The anchor: the render benchmarks above are judged as a ratio to it.
BENCHMARK(bench::BM_RawSdlFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
