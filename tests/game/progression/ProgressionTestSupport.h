/*
 * Takes a progression test from a saved record to the events that follow. A test writes a GameData
 * record, loads a scene that is built afresh from a registered lambda, then ticks the engine by
 * hand so that taps, scores and timed steps advance frame by frame. ProgressRecorder turns what it
 * hears into strings in order of arrival and passes key grants on to GameManager. The fixture's
 * raw pointers belong to the loaded scene, so a test reads them after Start and fetches them again
 * after the next load.
 */
#pragma once
// A real headless "Game" scene with the progression part of the screen (scenes::BuildProgress), a
// GameManager that loads a record written beforehand, a stand-in key counter that turns OnAddKey
// into keys as the game's one does, a recorder of the progression events, and taps through the
// engine's input path.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/InjectPointer.h"
#include "common/TempDataFolder.h"
#include "engine/Application.h"
#include "engine/Component.h"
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
#include "game/progression/CaseButton.h"
#include "game/progression/ChestHandler.h"
#include "game/progression/CupHandler.h"
#include "game/progression/ProgressController.h"
#include "game/state/BinaryDataStream.h"
#include "game/state/GameData.h"
#include "game/state/GameEvents.h"
#include "game/state/GameManager.h"
#include "scenes/HomeProgressBuilder.h"
#include "scenes/ProgressBuilder.h"

namespace tenfold::testing {

// Hears the progression events, and grants OnAddKey as the key counter does.
class ProgressRecorder : public engine::Component {
public:
    // One line per event in order of arrival. OnAddKey leaves no line here; its amounts go to
    // `grants`.
    std::vector<std::string> events;
    std::vector<std::int64_t> grants;

    void OnEnable() override {
        GameEvents::OnTriggerProgressChestOpenAnimation.Subscribe(this, &ProgressRecorder::Chest);
        GameEvents::OnTriggerProgressCupOpenAnimation.Subscribe(this, &ProgressRecorder::Cup);
        GameEvents::OnAddKey.Subscribe(this, &ProgressRecorder::OnAddKey);
        GameEvents::OnPopupShow.Subscribe(this, &ProgressRecorder::OnPopupShow);
        GameEvents::OnKeyChange.Subscribe(this, &ProgressRecorder::OnKeyChange);
        GameEvents::OnRotateChange.Subscribe(this, &ProgressRecorder::OnRotateChange);
        GameEvents::OnGameDataLoaded.Subscribe(this, &ProgressRecorder::OnGameDataLoaded);
    }
    // Mirrors OnEnable line by line. The channels are shared by the whole program and outlive a
    // scene, so a handler added above needs its Unsubscribe here, or its channel would keep a
    // component that is gone.
    void OnDisable() override {
        GameEvents::OnTriggerProgressChestOpenAnimation.Unsubscribe(this, &ProgressRecorder::Chest);
        GameEvents::OnTriggerProgressCupOpenAnimation.Unsubscribe(this, &ProgressRecorder::Cup);
        GameEvents::OnAddKey.Unsubscribe(this, &ProgressRecorder::OnAddKey);
        GameEvents::OnPopupShow.Unsubscribe(this, &ProgressRecorder::OnPopupShow);
        GameEvents::OnKeyChange.Unsubscribe(this, &ProgressRecorder::OnKeyChange);
        GameEvents::OnRotateChange.Unsubscribe(this, &ProgressRecorder::OnRotateChange);
        GameEvents::OnGameDataLoaded.Unsubscribe(this, &ProgressRecorder::OnGameDataLoaded);
    }
    // The opening events only, in order: "Chest1(2)", "Cup(5)".
    std::vector<std::string> Openings() const {
        // rfind with position 0 can match at the very start only, so it serves as a "starts with"
        // test and stops there instead of searching the string.
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e.rfind("Chest", 0) == 0 || e.rfind("Cup", 0) == 0 || e.rfind("Other", 0) == 0) out.push_back(e);
        return out;
    }
    // Compares whole lines, so Count("Cup(5)") does not count "Cup(50)".
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(events.begin(), events.end(), line));
    }

private:
    // The name travels with the event: "Chest1" with 2 gives "Chest1(2)".
    void Chest(const std::string& name, std::int32_t n) { events.push_back(name + "(" + std::to_string(n) + ")"); }
    void Cup(std::int32_t n) { events.push_back("Cup(" + std::to_string(n) + ")"); }
    // Forwarding is what makes the keys reach the record in these scenes. A KeyHandler placed in
    // the same scene would add the same grant a second time.
    void OnAddKey(std::int64_t keys) {
        grants.push_back(keys);
        GameManager::OnAddKey(keys);
    }
    void OnPopupShow(bool shown) { events.push_back(shown ? "OnPopupShow(true)" : "OnPopupShow(false)"); }
    void OnKeyChange() { events.push_back("OnKeyChange"); }
    void OnRotateChange() { events.push_back("OnRotateChange"); }
    void OnGameDataLoaded() { events.push_back("OnGameDataLoaded"); }
};

// Members are destroyed in reverse order, so `engine` goes before the platform and the clock
// declared above it, even where TearDown did not reset it.
struct ProgressFixture : ::testing::Test {
    testing_support::TempDataFolder data{testing_support::QUIET};
    // A fixed start, so that results do not depend on the day the tests run.
    engine::VirtualWallClock clock{1'798'000'000'000};
    engine::HeadlessPlatform platform;
    std::unique_ptr<engine::Engine> engine;
    engine::LogCapture log;
    // Filled by the "Game" builder alone. Loading "Home" leaves the old value in place, so do not
    // read it there.
    scenes::ProgressNodes progress;
    ProgressRecorder* recorder = nullptr;
    engine::Node* canvas = nullptr;

    // The clock, the random seed and the empty record are in place before the engine exists, so
    // nothing a scene does at load can see leftovers of an earlier test.
    void SetUp() override {
        engine::Application::SetAssetsPath(std::string(TENFOLD_SOURCE_DIR) + "/assets");
        engine::WallClock::Install(&clock);
        engine::Random::Seed(7);
        GameManager::CurrentGameData.reset();
        engine = std::make_unique<engine::Engine>(platform);
        // A scene with nothing in it, which lets Start end the running scene before it writes the
        // next record.
        engine->scenes().Register("Empty", [](engine::Scene&) {});
        for (const char* name : {"Game", "Home"}) {
            const bool home = std::string(name) == "Home";
            // Runs at each load, long after this loop has ended. `home` is therefore captured by
            // value, while `this` lets the builder refill the fixture's pointers.
            engine->scenes().Register(name, [this, home](engine::Scene& scene) {
                recorder = scene.CreateRoot("Recorder")->AddComponent<ProgressRecorder>();
                canvas = scene.CreateRoot("Canvas");
                canvas->SetSizeDelta({engine::Viewport::CANVAS_WIDTH, engine::Viewport::CANVAS_HEIGHT});
                canvas->AddComponent<engine::Canvas>();
                if (home) {
                    scenes::BuildHomeKeyCase(canvas);
                } else {
                    progress = scenes::BuildProgress(canvas);
                }
                // Comes after the recorder and the progression nodes, so that they are already in
                // the scene when the manager that loads the record is added.
                scene.CreateRoot("GameManager")->AddComponent<GameManager>();
            });
        }
    }
    // The engine ends first, while the channels and the record still exist for components that
    // unsubscribe or save on their way out. Clearing both afterwards keeps them from reaching the
    // next test.
    void TearDown() override {
        engine.reset();
        GameEvents::ClearAll();
        GameManager::CurrentGameData.reset();
    }

    // The level is derived from the score with the record's own thresholds, so the two agree as
    // they would after real play. A record with a mismatched level has to be changed by the test
    // itself.
    static GameData Record(std::int64_t score, std::int64_t keys = 0) {
        GameData record;
        record.isTutorialDone = true;
        record.currentScore = score;
        record.level = ProgressController::LevelOf(score, record.progressThreshold);
        record.keys = keys;
        return record;
    }
    // Save's result converts to false on success. A failed ASSERT leaves just this function: the
    // test is marked as failed, but Start goes on to load the scene.
    static void WriteSave(const GameData& record) { ASSERT_FALSE(BinaryDataStream::Save(record, "puzzledat")); }
    // Reads the file, not the live record, so it shows what was really saved. With no readable
    // save the test fails and gets a default record, which spares the caller an empty optional.
    static GameData ReadSave() {
        auto r = BinaryDataStream::Read<GameData>("puzzledat");
        EXPECT_TRUE(r.value.has_value());
        return r.value ? std::move(*r.value) : GameData();
    }
    // Loads the scene with this record and lets the load finish. A scene already running ends
    // first, so whatever it saves on its way out is not what the next one loads.
    void Start(const GameData& record, const char* scene = "Game") {
        engine->scenes().LoadSceneNow("Empty");
        WriteSave(record);
        engine->scenes().LoadSceneNow(scene);
        Frames(3);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Tick();
    }
    // Counts 60 frames to the second. Adding 0.5 rounds to the nearest frame, so 1.3 s gives 78
    // frames even if the product falls just below 78.
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    // A scoring event as the score component makes it: points added, then GetScore raised.
    static void Score(std::int64_t points) {
        GameManager::OnAddScore(points);
        // Raised after the record has changed, so a listener that reads the record finds the new
        // total. The event carries 32 bits, so `points` must fit in them.
        GameEvents::GetScore.Raise(static_cast<std::int32_t>(points));
    }
    // Dereferences without a check, so a record must be loaded: call it after Start.
    static GameData& Live() { return *GameManager::CurrentGameData; }

    // Taps at a node's centre; `taps` press-release pairs all reach the engine before one frame.
    void Tap(engine::Node* node, int taps = 1) {
        for (int i = 0; i < taps; ++i) {
            for (auto type : {engine::InputEventType::PointerDown, engine::InputEventType::PointerUp}) {
                testing_support::InjectPointer(*engine, type, node->position().xy());
            }
        }
        engine->Tick();
    }
    // Searches below the canvas, so other roots such as "Recorder" and "GameManager" are out of
    // its reach.
    engine::Node* Find(const char* name) const { return canvas->FindDescendant(name); }
};

}  // namespace tenfold::testing
