#pragma once
// The real game scene, headless, for the end-of-game tests: the scene as the app builds it, its
// AdsManager over the ads tests' stand-in network (answers come when the test gives them), the
// internet probe pointed at a page on a loopback port, a virtual wall clock that moves only when
// the test moves it, and pointer taps through the engine's input path.
//
// The board starts dead (a checkerboard no tray piece fits, hold slot empty): the tray's delayed
// test raises GameOver half a second after the load.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "adnet/AdNetwork.h"
#include "cloud/InternetProbe.h"
#include "common/InjectPointer.h"
#include "common/LoopbackWebServer.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Settings.h"
#include "engine/WallClock.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/tween/Tweens.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsRules.h"
#include "game/board/Grid.h"
#include "game/board/GridSquare.h"
#include "game/gameover/GameOverPopup.h"
#include "game/gameover/ReviveManager.h"
#include "game/state/BinaryDataStream.h"
#include "game/state/GameData.h"
#include "game/state/GameEvents.h"
#include "game/state/GameManager.h"
#include "scenes/GameSceneBuilder.h"
#include "tests/cloud/CloudTestSupport.h"
#include "tests/game/ads/AdsTestSupport.h"

namespace tenfold::testing {

// The hub events of the end of a game, in order.
class EndRecorder : public engine::Component {
public:
    std::vector<std::string> events;
    int Count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }

    void OnEnable() override {
        GameEvents::GameOver.Subscribe(this, &EndRecorder::GameOver);
        GameEvents::OnReviveEnd.Subscribe(this, &EndRecorder::OnReviveEnd);
        GameEvents::OnRandomEatBlockWhenReviveCompleted.Subscribe(this, &EndRecorder::OnEat);
        GameEvents::OnShowRatingPopup.Subscribe(this, &EndRecorder::OnShowRatingPopup);
        GameEvents::OnNewBest.Subscribe(this, &EndRecorder::OnNewBest);
        GameEvents::PlaySound.Subscribe(this, &EndRecorder::PlaySound);
    }
    void OnDisable() override {
        GameEvents::GameOver.Unsubscribe(this, &EndRecorder::GameOver);
        GameEvents::OnReviveEnd.Unsubscribe(this, &EndRecorder::OnReviveEnd);
        GameEvents::OnRandomEatBlockWhenReviveCompleted.Unsubscribe(this, &EndRecorder::OnEat);
        GameEvents::OnShowRatingPopup.Unsubscribe(this, &EndRecorder::OnShowRatingPopup);
        GameEvents::OnNewBest.Unsubscribe(this, &EndRecorder::OnNewBest);
        GameEvents::PlaySound.Unsubscribe(this, &EndRecorder::PlaySound);
    }

private:
    void GameOver() { events.push_back("GameOver"); }
    void OnReviveEnd() { events.push_back("OnReviveEnd"); }
    void OnEat() { events.push_back("OnRandomEatBlockWhenReviveCompleted"); }
    void OnShowRatingPopup() { events.push_back("OnShowRatingPopup"); }
    void OnNewBest() { events.push_back("OnNewBest"); }
    void PlaySound(const std::string& name, float, bool) {
        if (name == "GameOver" || name == "Handsclap" || name == "Score") events.push_back("PlaySound(" + name + ")");
    }
};

// A board no piece of two or more squares fits: only single squares are free.
inline std::vector<bool> Checkerboard() {
    std::vector<bool> on(100);
    for (int i = 0; i < 100; ++i) on[static_cast<std::size_t>(i)] = (i / 10 + i % 10) % 2 == 0;
    return on;
}

struct GameOverFixture : ::testing::Test {
    static constexpr std::int64_t START_MS = 1'798'000'000'000;

    testing_support::TempDataFolder data{testing_support::QUIET};  // and a fresh engine context
    engine::VirtualWallClock clock{START_MS};
    engine::HeadlessPlatform platform;
    std::shared_ptr<FakeAdNetwork> network = std::make_shared<FakeAdNetwork>();
    testing_support::LoopbackWebServer page;
    std::unique_ptr<engine::Engine> engine;
    engine::LogCapture log;
    EndRecorder* recorder = nullptr;
    int gameLoads = 0;
    int homeLoads = 0;

    // The record the scene loads; tests change it before Start.
    GameData saved = DeadRecord();

    static GameData DeadRecord() {
        GameData record;
        record.isTutorialDone = true;
        *record.gridStatus = Checkerboard();
        *record.shapeData = {"Shape4", "Shape2.1", "Shape8.1", std::nullopt};
        record.currentScore = 860;
        record.highScore = 1200;
        record.isShowNewBest = true;
        return record;
    }

    void SetUp() override {
        ASSERT_TRUE(page.running());
        engine::Application::SetAssetsPath(std::string(TENFOLD_SOURCE_DIR) + "/assets");
        engine::WallClock::Install(&clock);
        engine::Random::Seed(3);
        adnet::AdNetwork::Install(network);
        AdsRules::ResetStamps();
        engine::Settings::Set(GameOverPopup::PROBE_URL_SETTING, page.url());
        GameManager::CurrentGameData.reset();
        engine = std::make_unique<engine::Engine>(platform);
        engine->scenes().Register("Home", [this](engine::Scene&) { ++homeLoads; });
        engine->scenes().Register("Game", [this](engine::Scene& scene) {
            ++gameLoads;
            scenes::BuildGameScene(scene);
            recorder = scene.CreateRoot("EndRecorder")->AddComponent<EndRecorder>();
        });
    }
    void TearDown() override {
        engine.reset();
        // The next test must not join this one's probe.
        cloud_testing::WaitFor([] { return !cloud::InternetProbe::InFlight(); }, 5000);
        adnet::AdNetwork::Install(nullptr);
        AdsRules::ResetStamps();
        GameEvents::ClearAll();
        GameManager::CurrentGameData.reset();
    }

    // Writes `saved`, loads the game scene and runs until GameOver has been raised (the tray's
    // delayed test, 0.5 s after the deal), then waits in real time for the probe's answer, so the
    // decision 2.5 s later reads it as a phone's would.
    void Start() {
        ASSERT_FALSE(BinaryDataStream::Save(saved, "puzzledat"));
        engine->scenes().LoadSceneNow("Game");
        for (int i = 0; i < 120 && (recorder == nullptr || recorder->Count("GameOver") == 0); ++i) engine->Tick();
        ASSERT_EQ(recorder->Count("GameOver"), 1) << "the dead board ends the game";
        WaitForProbe();
    }
    static void WaitForProbe() {
        ASSERT_TRUE(cloud_testing::WaitFor([] { return !cloud::InternetProbe::InFlight(); }, 5000));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Tick();
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    // --- the scene ---
    engine::Node* Find(const std::string& name) const {
        engine::Scene* scene = engine->scenes().activeScene();
        if (scene == nullptr) return nullptr;
        for (const auto& root : scene->roots()) {
            if (root->name() == name) return root.get();
            if (engine::Node* found = root->FindDescendant(name)) return found;
        }
        return nullptr;
    }
    bool Shown(const std::string& name) const {
        engine::Node* node = Find(name);
        return node != nullptr && node->activeInHierarchy();
    }
    GameOverPopup& Popup() const { return *Find("GameOverController")->GetComponent<GameOverPopup>(); }
    ReviveManager& Revive() const { return *ReviveManager::instance; }
    Grid& Board() const { return *Find("Grid")->GetComponent<Grid>(); }
    std::string Label(const std::string& name) const { return Find(name)->GetComponent<engine::Text>()->text; }

    // --- pointer input, canvas units ---
    void Inject(engine::InputEventType type, engine::Vec2 at) { testing_support::InjectPointer(*engine, type, at); }
    // A press and a release in one frame: a click on whatever lies under the point.
    void QueueTap(engine::Vec2 at) {
        Inject(engine::InputEventType::PointerDown, at);
        Inject(engine::InputEventType::PointerUp, at);
    }
    void Tap(const std::string& name) {
        engine::Node* node = Find(name);
        ASSERT_NE(node, nullptr) << name;
        QueueTap(node->position().xy());
        engine->Tick();
    }

    // The offer on screen and counting down: the probe said online and the scene has run long
    // enough. Call after Start.
    void RunToOffer() {
        clock.Advance(60'000);
        Seconds(2.5 + 0.8);
        ASSERT_EQ(Revive().state(), ReviveManager::State::CountingDown);
    }
    // Taps watch and lets the stand-in network answer the request.
    void WatchAndAnswer(bool ready) {
        Tap("ReviveWatchButton");
        ASSERT_EQ(network->rewardRequests.size(), 1u);
        network->AnswerRewardRequest(0, ready);
        Seconds(1.1);  // the facade's loading overlay before the video
    }
    void FinishVideo(bool watched) {
        ASSERT_TRUE(network->rewardedFinished) << "a video is on screen";
        auto finished = std::exchange(network->rewardedFinished, nullptr);
        finished(watched);
    }
    // The final panel has scaled in.
    bool FinalPanelShown() const {
        return Shown(GameOverPopup::POPUP_NAME) && Popup().state() == GameOverPopup::State::Panel;
    }
    static GameData ReadSave() {
        auto r = BinaryDataStream::Read<GameData>("puzzledat");
        EXPECT_TRUE(r.value.has_value());
        return r.value ? std::move(*r.value) : GameData();
    }
    static int Occupied(const std::vector<bool>& grid) {
        return static_cast<int>(std::count(grid.begin(), grid.end(), true));
    }
};

}  // namespace tenfold::testing
