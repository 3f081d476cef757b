#pragma once
// A headless game scene with the real scoring part (score labels, effects, sound player) and the
// real session controller, loaded from a saved record; plus a recorder of the hub events that
// scoring raises and hears.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/HubRecorder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/WallClock.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/ui/Text.h"
#include "game/scoring/ComboController.h"
#include "game/state/BinaryDataStream.h"
#include "game/state/GameData.h"
#include "game/state/GameEvents.h"
#include "game/state/GameManager.h"
#include "scenes/ScoreBuilder.h"
#include "tests/game/state/StateTestSupport.h"

namespace tenfold::testing {

struct ScoringScene : ::testing::Test {
    TempDataFolder data;  // and a fresh engine context
    engine::VirtualWallClock clock{1'798'000'000'000};
    engine::HeadlessPlatform platform;
    std::unique_ptr<engine::Engine> engine;
    engine::LogCapture log;
    testing_support::HubRecorder* hub = nullptr;
    ComboController* combo = nullptr;
    engine::Node* canvas = nullptr;

    void SetUp() override {
        engine::WallClock::Install(&clock);
        GameManager::CurrentGameData.reset();
        engine = std::make_unique<engine::Engine>(platform);
        engine->scenes().Register("Game", [this](engine::Scene& scene) {
            hub = scene.CreateRoot("Hub")->AddComponent<testing_support::HubRecorder>(
                std::vector<std::string>{"GetScore", "OnHighScore", "OnNewBest", "OnNewBestSkin", "PlaySound"});
            scene.CreateRoot("GameManager")->AddComponent<GameManager>();
            canvas = scene.CreateRoot("Canvas");
            canvas->SetSizeDelta({1080, 1920});
            scenes::BuildNewBestSkin(canvas);
            scenes::BuildScoreLabels(canvas);
            combo = scenes::BuildScoreEffects(canvas);
            scenes::BuildGameSoundManager(canvas);
        });
    }
    void TearDown() override {
        engine.reset();
        GameEvents::ClearAll();
        GameManager::CurrentGameData.reset();
    }

    // A record past the tutorial, so the load keeps it as saved.
    static GameData Record(std::int64_t best, std::int64_t current, bool isShowNewBest) {
        GameData d;
        d.isTutorialDone = true;
        d.highScore = best;
        d.currentScore = current;
        d.isShowNewBest = isShowNewBest;
        return d;
    }
    // Saves the record and starts the game scene; the record is adopted at the end of frame 1.
    void Start(GameData record) {
        ASSERT_FALSE(BinaryDataStream::Save(record, "puzzledat"));
        engine->scenes().LoadSceneNow("Game");
        engine->Tick();
        ASSERT_TRUE(GameManager::CurrentGameData);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Tick();
    }
    void Seconds(double s) { Frames(static_cast<int>(std::lround(s * 60))); }

    engine::Node* Find(const char* name) const { return canvas->FindDescendant(name); }
    std::string TextOf(const char* name) const {
        engine::Node* node = Find(name);
        auto* text = node != nullptr ? node->GetComponent<engine::Text>() : nullptr;
        return text != nullptr ? text->text : "<none>";
    }
    GameData& Live() const { return *GameManager::CurrentGameData; }
    static GameData Saved() {
        auto r = BinaryDataStream::Read<GameData>("puzzledat");
        EXPECT_TRUE(r.value.has_value());
        return r.value ? std::move(*r.value) : GameData();
    }
};

}  // namespace tenfold::testing
