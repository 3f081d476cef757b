#pragma once
// A real headless "Game" scene for the board tests: the board and tray from BuildBoard under a
// canvas, a GameManager that loads a record written beforehand, and pointer helpers that go
// through the engine's input path.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/HubRecorder.h"
#include "common/InjectPointer.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/WallClock.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/board/FrameStorageShape.h"
#include "game/board/Grid.h"
#include "game/board/GridIndicator.h"
#include "game/board/GridSquare.h"
#include "game/board/Shape.h"
#include "game/board/ShapeData.h"
#include "game/board/ShapeStorage.h"
#include "game/state/BinaryDataStream.h"
#include "game/state/GameData.h"
#include "game/state/GameEvents.h"
#include "game/state/GameManager.h"
#include "scenes/BoardBuilder.h"
#include "tests/game/state/StateTestSupport.h"

namespace tenfold::testing {

// A saved game: occupied squares and the tray (slots 0..2, hold slot 3) by template name.
struct SavedGame {
    std::vector<int> occupied;
    std::vector<std::optional<std::string>> tray{std::nullopt, std::nullopt, std::nullopt, std::nullopt};
};

// Squares of whole rows and columns, minus some.
inline std::vector<int> Squares(std::vector<int> rows, std::vector<int> columns, std::vector<int> except = {}) {
    std::vector<bool> on(100, false);
    for (int r : rows)
        for (int c = 0; c < 10; ++c) on[static_cast<std::size_t>(r * 10 + c)] = true;
    for (int c : columns)
        for (int r = 0; r < 10; ++r) on[static_cast<std::size_t>(r * 10 + c)] = true;
    for (int i : except) on[static_cast<std::size_t>(i)] = false;
    std::vector<int> out;
    for (int i = 0; i < 100; ++i)
        if (on[static_cast<std::size_t>(i)]) out.push_back(i);
    return out;
}

struct BoardFixture : ::testing::Test {
    TempDataFolder data{testing_support::QUIET};  // and a fresh engine context
    engine::VirtualWallClock clock{1'798'000'000'000};
    engine::HeadlessPlatform platform;
    std::unique_ptr<engine::Engine> engine;
    engine::LogCapture log;
    scenes::BoardNodes board;
    testing_support::HubRecorder* recorder = nullptr;
    bool withGameManager = true;

    void SetUp() override {
        engine::Application::SetAssetsPath(std::string(TENFOLD_SOURCE_DIR) + "/assets");
        engine::WallClock::Install(&clock);
        engine::Random::Seed(7);
        GameManager::CurrentGameData.reset();
        engine = std::make_unique<engine::Engine>(platform);
        engine->scenes().Register("Game", [this](engine::Scene& scene) {
            engine::Node* canvas = scene.CreateRoot("Canvas");
            canvas->SetSizeDelta({engine::Viewport::CANVAS_WIDTH, engine::Viewport::CANVAS_HEIGHT});
            canvas->AddComponent<engine::Canvas>();
            board = scenes::BuildBoard(canvas);
            engine::Node* root = scene.CreateRoot("Recorder");
            recorder = root->AddComponent<testing_support::HubRecorder>(std::vector<std::string>{
                "GetScore", "PlaySound", "GameOver", "OnShowCompleteLineScore", "OnRotateCompleteAndRemoveKeys"});
            recorder->ignoredSounds = {"Background", "BGNewBest"};  // the music GameManager picks
            if (withGameManager) scene.CreateRoot("GameManager")->AddComponent<GameManager>();
        });
    }
    void TearDown() override {
        engine.reset();
        GameEvents::ClearAll();
        GameManager::CurrentGameData.reset();
    }

    static void WriteSave(const SavedGame& game) {
        GameData record;
        record.isTutorialDone = true;
        for (int i : game.occupied) (*record.gridStatus)[static_cast<std::size_t>(i)] = true;
        *record.shapeData = game.tray;
        ASSERT_FALSE(BinaryDataStream::Save(record, "puzzledat"));
    }
    static GameData ReadSave() {
        auto r = BinaryDataStream::Read<GameData>("puzzledat");
        EXPECT_TRUE(r.value.has_value());
        return r.value ? std::move(*r.value) : GameData();
    }

    // Loads the scene with this saved game and lets the dealt pieces finish growing.
    void Start(const SavedGame& game) {
        WriteSave(game);
        engine->scenes().LoadSceneNow("Game");
        Frames(45);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Tick();
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    // --- pointer input, canvas units ---
    void Send(engine::InputEventType type, engine::Vec2 canvasPoint) {
        testing_support::InjectPointer(*engine, type, canvasPoint);
        engine->Tick();
    }
    void Down(engine::Vec2 p) { Send(engine::InputEventType::PointerDown, p); }
    void Move(engine::Vec2 p) { Send(engine::InputEventType::PointerMove, p); }
    void Up(engine::Vec2 p) { Send(engine::InputEventType::PointerUp, p); }
    void Tap(engine::Vec2 p) {
        Down(p);
        Up(p);
    }
    // Presses at `from`, moves to `to` in steps, rests there for a few frames (drag checks and
    // overlaps catch up) and releases.
    void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 6) {
        Down(from);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            Move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        }
        Frames(5);
        Up(to);
    }

    Shape& Slot(int i) const { return *board.shapes[static_cast<std::size_t>(i)]; }
    engine::Vec2 Home(int i) const { return Slot(i).node()->position().xy(); }
    // Where to release `piece` for its template box's top-left cell to land on board square
    // (row, column), with the scene's square size.
    engine::Vec2 ReleasePoint(const Shape& piece, int row, int column) const {
        const engine::Vec2 cell = Square(row * GridIndicator::COLUMN + column).node()->position().xy();
        return piece.ReleasePointFor(cell, scenes::BoardLayout::SQUARE_SIZE);
    }
    // Drags the piece of slot i so that its template's top-left cell lands on (row, column).
    void DragTo(int slot, int row, int column) { Drag(Home(slot), ReleasePoint(Slot(slot), row, column)); }
    engine::Vec2 HoldFrame() const { return board.frameStorageShape->node()->position().xy(); }
    // Drags slot i so that the piece's centre ends over the hold frame.
    void DragToHold(int slot) {
        Drag(Home(slot), HoldFrame() - engine::Vec2{0, scenes::BoardLayout::FLOAT_ABOVE_FINGER});
    }
    GridSquare& Square(int index) const { return *board.grid->GetGridSquare(index); }
    // Squares showing the gold "line will complete" mark.
    std::vector<int> Marked() const {
        std::vector<int> out;
        for (int i = 0; i < 100; ++i)
            if (Square(i).canCompleteLineImage->node()->activeSelf()) out.push_back(i);
        return out;
    }
    std::vector<int> Occupied() const {
        std::vector<int> out;
        for (int i = 0; i < 100; ++i)
            if (Square(i).SquareOccupied) out.push_back(i);
        return out;
    }
    static std::string NameOf(const Shape& piece) {
        return piece.CurrentShapeData ? piece.CurrentShapeData->name : std::string("(none)");
    }
    static bool Shown(const Shape& piece) { return piece.node()->activeSelf() && piece.IsAnyOfShapeSquareActive(); }
};

}  // namespace tenfold::testing
