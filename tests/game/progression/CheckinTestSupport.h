#pragma once
// A real headless "Home" scene (build position 1, as in the game) with the check-in button and
// popup from BuildCheckin, a GameManager that loads a record written beforehand, a wall clock
// that moves with the frames like the app's, and taps through the engine's input path.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/InjectPointer.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Viewport.h"
#include "engine/WallClock.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/CheckinBlock.h"
#include "game/progression/CheckinManager.h"
#include "game/state/BinaryDataStream.h"
#include "game/state/DateTime.h"
#include "game/state/GameData.h"
#include "game/state/GameEvents.h"
#include "game/state/GameManager.h"
#include "scenes/CheckinBuilder.h"
#include "tests/game/state/StateTestSupport.h"

namespace tenfold::testing {

// Local wall-clock time of a day of March 2025 (day 10 is a Monday), in the process time zone.
inline std::int64_t LocalMs(int day, int hour = 10, int minute = 0, int second = 0, int month = 3) {
    return DateTime::FromFields(2025, month, day, hour, minute, second).ToUnixMs();
}
inline DateTime Midnight(int day, int month = 3) { return DateTime::FromFields(2025, month, day); }

struct CheckinFixture : ::testing::Test {
    TempDataFolder data{testing_support::QUIET};  // and a fresh engine context
    engine::VirtualWallClock clock{LocalMs(10)};
    engine::HeadlessPlatform platform;
    std::unique_ptr<engine::Engine> engine;
    engine::LogCapture log;
    engine::Node* canvas = nullptr;

    void SetUp() override {
        engine::WallClock::Install(&clock);
        GameManager::CurrentGameData.reset();
        engine = std::make_unique<engine::Engine>(platform);
        engine->scenes().Register("Loading", [](engine::Scene&) {});
        engine->scenes().Register("Home", [this](engine::Scene& scene) {
            engine::Node* root = scene.CreateRoot("Home");
            root->SetSizeDelta({engine::Viewport::CANVAS_WIDTH, engine::Viewport::CANVAS_HEIGHT});
            root->AddComponent<engine::Canvas>();
            canvas = root;
            scenes::BuildCheckin(canvas);
            scene.CreateRoot("GameManager")->AddComponent<GameManager>();
        });
    }
    void TearDown() override {
        engine.reset();
        GameEvents::ClearAll();
        GameManager::CurrentGameData.reset();
    }

    // A record of a player past the first-play tutorial (a load before it clears the keys), made
    // on the wall clock's current day.
    static GameData NewRecord() {
        GameData record;
        record.isTutorialDone = true;
        return record;
    }
    static void WriteSave(const GameData& record) { ASSERT_FALSE(BinaryDataStream::Save(record, "puzzledat")); }
    static GameData ReadSave() {
        auto r = BinaryDataStream::Read<GameData>("puzzledat");
        EXPECT_TRUE(r.value.has_value());
        return r.value ? std::move(*r.value) : GameData();
    }
    GameData& Record() const { return *GameManager::CurrentGameData; }

    // (Re)opens Home at this wall-clock time and lets the record load.
    void OpenHome(std::int64_t unixMs) {
        clock.Set(unixMs);
        engine->scenes().LoadSceneNow("Home");
        Frames(3);
    }
    // Each frame moves the wall clock on by the frame's length, as headless runs of the app do.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock.Advance(1000 / 60);
            engine->Tick();
        }
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    engine::Node* Find(const std::string& name) const {
        for (const auto& root : engine->scenes().activeScene()->roots()) {
            if (root->name() == name) return root.get();
            if (engine::Node* found = root->FindDescendant(name)) return found;
        }
        return nullptr;
    }
    CheckinManager& Manager() const { return *Find("CheckinLayer")->GetComponentInChildren<CheckinManager>(); }
    CheckinBlock& Block(int day) const { return *Find("Day" + std::to_string(day))->GetComponent<CheckinBlock>(); }
    bool RedDot() const { return Find("RedDot")->activeSelf(); }
    std::string CountDown() const { return Manager().textCountDown->text; }

    // --- pointer input, canvas units ---
    void Send(engine::InputEventType type, engine::Vec2 p, int pointer = 0) {
        testing_support::InjectPointer(*engine, type, p, pointer);
    }
    void Tap(engine::Vec2 p) {
        Send(engine::InputEventType::PointerDown, p);
        Frames(1);
        Send(engine::InputEventType::PointerUp, p);
        Frames(1);
    }
    void TapNode(const std::string& name) { Tap(Find(name)->position().xy()); }
    void OpenPopup() {
        TapNode("CheckinButton");
        Seconds(0.6);  // the scale-in ends
    }
    void ClosePopup() {
        TapNode("Close");
        Seconds(0.6);
    }
    void TapDay(int day) {
        TapNode("Day" + std::to_string(day));
        Seconds(0.3);  // the press punch ends
    }

    // The seven blocks as letters: A available, C complete, M missing, . coming; ? when a block
    // shows no look or several.
    std::string Blocks() const {
        std::string out;
        for (int day = 1; day <= 7; ++day) {
            const CheckinBlock& b = Block(day);
            const bool shown[] = {b.available->activeSelf(), b.complete->activeSelf(), b.missing->activeSelf(),
                                  b.coming->activeSelf()};
            int count = 0;
            char letter = '?';
            const char letters[] = {'A', 'C', 'M', '.'};
            for (int i = 0; i < 4; ++i) {
                if (shown[i]) {
                    ++count;
                    letter = letters[i];
                }
            }
            out += count == 1 ? letter : '?';
        }
        return out;
    }
};

}  // namespace tenfold::testing
