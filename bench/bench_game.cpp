// The real game scene, headless: a frame while a piece is dragged, one drop (the frame of the
// pointer release: placement, line clears, score and the saves, no fsync), and an offscreen render
// of the scene in play at 1080 x 1920.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <time.h>

#include "app/AssetsFolder.h"
#include "app/AutoplayPlanner.h"
#include "bench/RawSdlFrame.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/render/RenderPass.h"
#include "engine/tween/Tweens.h"
#include "game/board/Grid.h"
#include "game/board/GridIndicator.h"
#include "game/board/GridSquare.h"
#include "game/board/Shape.h"
#include "game/board/ShapeData.h"
#include "game/board/ShapeStorage.h"
#include "game/state/BinaryDataStream.h"
#include "game/state/GameData.h"
#include "game/state/GameManager.h"
#include "scenes/BoardBuilder.h"
#include "scenes/SceneRegistry.h"

namespace {

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A folder of its own for each fixture: two benchmark runs at once must not share one.
std::filesystem::path MakeDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tenfold-bench-game-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::fprintf(stderr, "bench_game: cannot make a temporary data folder\n");
        std::exit(1);
    }
    return pattern;
}

// Declared first in the fixture, so the folder goes only after the engine that writes into it.
struct OwnedFolder {
    std::filesystem::path path = MakeDataFolder();
    ~OwnedFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

struct GameFixture {
    OwnedFolder data;
    engine::HeadlessPlatform platform;
    engine::Engine engine{platform};
    scenes::BoardNodes board;

    GameFixture() {
        engine::Log::SetStderrEnabled(false);
        engine::Application::SetPersistentDataPath(data.path.string());
        StartNewGame();
    }

    void StartNewGame() {
        tenfold::GameData record;
        record.isTutorialDone = true;
        (void)tenfold::BinaryDataStream::Save(record, "puzzledat");
        if (engine.scenes().sceneCountInBuildSettings() == 0) scenes::RegisterScenes(engine.scenes());
        engine.scenes().LoadSceneNow("Game");
        board = {};
        for (const auto& root : engine.scenes().activeScene()->roots()) {
            if (!board.grid) board.grid = root->GetComponentInChildren<tenfold::Grid>();
            if (!board.shapeStorage) board.shapeStorage = root->GetComponentInChildren<tenfold::ShapeStorage>();
        }
        Frames(90);  // record loaded, tray dealt and grown
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick();
    }

    void Pointer(engine::InputEventType type, engine::Vec2 canvas) {
        engine::InputEvent e;
        e.type = type;
        e.screen = engine.viewport().CanvasToScreen(canvas);
        engine.InjectEvent(e);
    }

    // Picks a placement and drags the piece there, stopping just before the release. False when
    // nothing fits (the caller starts a new game).
    bool DragToBestPlacement(engine::Vec2& release) {
        std::vector<app::PieceCells> pieces;
        for (int slot = 0; slot < 3; ++slot) {
            tenfold::Shape* shape = board.shapeStorage->shapeList[static_cast<std::size_t>(slot)].get();
            if (shape == nullptr || !shape->node()->activeSelf() || !shape->IsAnyOfShapeSquareActive()) continue;
            app::PieceCells piece{slot, {}};
            const tenfold::ShapeData& d = *shape->CurrentShapeData;
            for (int r = 0; r < d.rows; ++r) {
                for (int c = 0; c < d.columns; ++c) {
                    if (d.Cell(r, c)) piece.cells.emplace_back(r, c);
                }
            }
            pieces.push_back(piece);
        }
        auto best = app::AutoplayPlanner::Best(*board.grid->GridStatus(), pieces);
        if (!best) return false;
        tenfold::Shape* shape = board.shapeStorage->shapeList[static_cast<std::size_t>(best->slot)].get();
        engine::Vec2 start = shape->node()->position().xy();
        const int square = best->row * tenfold::GridIndicator::COLUMN + best->column;
        release = shape->ReleasePointFor(board.grid->GetGridSquare(square)->node()->position().xy(),
                                         scenes::BoardLayout::SQUARE_SIZE);
        Pointer(engine::InputEventType::PointerDown, start);
        Frames(1);
        for (int step = 1; step <= 8; ++step) {
            Pointer(engine::InputEventType::PointerMove, start + (release - start) * (static_cast<float>(step) / 8));
            Frames(1);
        }
        Frames(2);
        return true;
    }

    bool Settled() const {
        for (const auto& square : board.grid->GridSquares()) {
            if (square->IsDeactivating) return false;
        }
        for (const auto& shape : board.shapeStorage->shapeList) {
            if (shape && engine::Tweens::IsTweening(shape->node())) return false;
        }
        return true;
    }
};

void BM_GameFrameWhileDragging(benchmark::State& state) {
    GameFixture f;
    tenfold::Shape* shape = f.board.shapeStorage->shapeList[0].get();
    engine::Vec2 start = shape->node()->position().xy();
    f.Pointer(engine::InputEventType::PointerDown, start);
    f.Frames(1);
    int i = 0;
    for (auto _ : state) {
        // Back and forth over the board, so hover and line previews change every frame.
        float t = static_cast<float>(i++ % 60) / 60.f;
        f.Pointer(engine::InputEventType::PointerMove, {-300.f + 600.f * t, -100.f + 300.f * t});
        f.engine.Tick();
    }
}
BENCHMARK(BM_GameFrameWhileDragging)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_OneDrop(benchmark::State& state) {
    GameFixture f;
    for (auto _ : state) {
        engine::Vec2 release;
        // A new game always has room for a piece; one that does not means nothing was dealt.
        bool placed = f.DragToBestPlacement(release);
        if (!placed) {
            f.StartNewGame();
            placed = f.DragToBestPlacement(release);
        }
        if (!placed) {
            state.SkipWithError("no piece can be placed on a new board");
            break;
        }
        f.Pointer(engine::InputEventType::PointerUp, release);
        double before = ThreadCpuSeconds();
        f.engine.Tick();  // the drop: placement, line clears, score, saves
        state.SetIterationTime(ThreadCpuSeconds() - before);
        for (int n = 0; n < 120 && !f.Settled(); ++n) f.engine.Tick();
        f.Frames(2);
    }
}
BENCHMARK(BM_OneDrop)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(300)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_GameSceneOffscreenRender(benchmark::State& state) {
    GameFixture f;
    std::string error;
    if (!f.platform.EnableRendering(error)) state.SkipWithError(error.c_str());
    for (int i = 0; i < 12; ++i) {  // a board with some pieces on it
        engine::Vec2 release;
        if (!f.DragToBestPlacement(release)) break;
        f.Pointer(engine::InputEventType::PointerUp, release);
        f.Frames(40);
    }
    for (auto _ : state) {
        engine::RenderContext* context = f.platform.BeginFrame(engine::Color::Hex(0x10173a), true);
        if (context != nullptr) {
            engine::RenderTree(f.engine, *context);
            f.platform.EndFrame();
        }
    }
}
BENCHMARK(BM_GameSceneOffscreenRender)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

// The anchor: the render benchmarks above are judged as a ratio to it.
BENCHMARK(bench::BM_RawSdlFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The assets are found as the game finds them (bench/ sits beside bin/, so the build tree's copy
// is at the same relative place). Without a piece catalogue nothing is dealt and the drop
// benchmarks would measure nothing, so that ends the run at once.
int main(int argc, char** argv) {
    engine::Log::SetStderrEnabled(false);
    if (const std::string error = app::UseAssetsFolder(); !error.empty()) {
        std::fprintf(stderr, "bench_game: %s\n", error.c_str());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
