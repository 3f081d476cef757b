#pragma once
// A headless "Home" scene for the shell tests: the test puts its controls on a full canvas, a
// stand-in "Game" scene counts how often it is built, the hub's PlaySound is recorded, and taps
// go through the engine's input path.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/HubRecorder.h"
#include "common/InjectPointer.h"
#include "common/TempDataFolder.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Viewport.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "game/state/GameEvents.h"
#include "game/state/GameManager.h"

namespace tenfold::testing {

struct ShellFixture : ::testing::Test {
    testing_support::TempDataFolder data{testing_support::QUIET};  // and a fresh engine context
    engine::HeadlessPlatform platform;
    std::unique_ptr<engine::Engine> engine;
    testing_support::HubRecorder* recorder = nullptr;
    int gameLoads = 0;
    // What the test builds into the home scene, under its canvas.
    std::function<void(engine::Scene& scene, engine::Node* canvas)> build;

    void SetUp() override {
        engine = std::make_unique<engine::Engine>(platform);
        engine->scenes().Register("Home", [this](engine::Scene& scene) {
            recorder = scene.CreateRoot("Recorder")
                           ->AddComponent<testing_support::HubRecorder>(std::vector<std::string>{"PlaySound"});
            recorder->ignoredSounds = {"Background", "BGNewBest"};  // the music a GameManager picks
            engine::Node* canvas = scene.CreateRoot("Canvas");
            canvas->SetSizeDelta({engine::Viewport::CANVAS_WIDTH, engine::Viewport::CANVAS_HEIGHT});
            if (build) build(scene, canvas);
        });
        engine->scenes().Register("Game", [this](engine::Scene&) { ++gameLoads; });
    }
    void TearDown() override {
        engine.reset();
        GameEvents::ClearAll();
        GameManager::CurrentGameData.reset();
    }

    void Start() {
        engine->scenes().LoadSceneNow("Home");
        Frames(2);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Tick();
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    void Send(engine::InputEventType type, engine::Vec2 canvasPoint) {
        testing_support::InjectPointer(*engine, type, canvasPoint);
        engine->Tick();
    }
    void Down(engine::Vec2 p) { Send(engine::InputEventType::PointerDown, p); }
    void Up(engine::Vec2 p) { Send(engine::InputEventType::PointerUp, p); }
    // Two frames: the press, then the release (the click).
    void Tap(engine::Vec2 p) {
        Down(p);
        Up(p);
    }
    void Key(engine::Key key) {
        engine::InputEvent e;
        e.type = engine::InputEventType::KeyDown;
        e.key = key;
        engine->InjectEvent(e);
        engine->Tick();
    }
    int Sounds(const std::string& name) const { return recorder->Count("PlaySound(" + name + ")"); }
};

// A control's node with its touch area (a 200 x 100 rectangle at a canvas point) and two looks,
// the clicked one hidden; the test adds the component.
struct Control {
    engine::Node* node = nullptr;
    engine::Image* normal = nullptr;
    engine::Image* clicked = nullptr;
    bool ShowsClicked() const { return clicked->node()->activeSelf() && !normal->node()->activeSelf(); }
    bool ShowsNormal() const { return normal->node()->activeSelf() && !clicked->node()->activeSelf(); }
};

inline Control AddControl(engine::Node* canvas, const std::string& name, engine::Vec2 at) {
    Control c;
    c.node = canvas->CreateChild(name);
    c.node->SetSizeDelta({200, 100});
    c.node->SetLocalPosition({at.x, at.y, 0});
    c.node->AddComponent<engine::Graphic>();
    for (engine::Image** look : {&c.normal, &c.clicked}) {
        engine::Node* n = c.node->CreateChild(look == &c.normal ? "Normal" : "Clicked");
        n->SetSizeDelta({200, 100});
        *look = n->AddComponent<engine::Image>();
        (*look)->raycastTarget = false;
    }
    c.clicked->node()->SetActive(false);
    return c;
}

}  // namespace tenfold::testing
