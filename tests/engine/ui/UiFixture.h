/*
 * Gives each test its own engine with one loaded scene, and turns short calls into input events.
 * The canvas-unit pointer helpers convert through Screen and pass to the screen-unit ones, which
 * end in Send, while Key and Type build their own events. One frame runs after each event, so a
 * test can check the effect as soon as a helper returns.
 */
#pragma once
// A live scene with a canvas root for UI tests, and pointer helpers that go through the engine's
// real input path (InjectEvent + Tick). Positions are canvas units unless a name says screen.
#include <string>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace ui_test {

struct UiFixture : ::testing::Test {
    // Must stay declared before engine, which is constructed from it and so has to be destroyed
    // first.
    engine::HeadlessPlatform platform;
    engine::Engine engine{platform};
    engine::Node* canvas = nullptr;

    // canvas is null until the scene builder has run, so a derived fixture that overrides this
    // must call it before using canvas.
    void SetUp() override {
        engine.scenes().Register("UI", [this](engine::Scene& scene) {
            canvas = scene.CreateRoot("Canvas");
            canvas->SetSizeDelta({engine::Viewport::CANVAS_WIDTH, engine::Viewport::CANVAS_HEIGHT});
            canvas->AddComponent<engine::Canvas>();
        });
        engine.scenes().LoadSceneNow("UI");
    }

    // A node with a raycast-target Graphic.
    engine::Node* Box(engine::Node* parent, const std::string& name, engine::Vec2 position, engine::Vec2 size) {
        engine::Node* n = parent->CreateChild(name);
        n->SetLocalPosition(position);
        n->SetSizeDelta(size);
        n->AddComponent<engine::Graphic>();
        return n;
    }

    engine::Vec2 Screen(engine::Vec2 canvasPoint) const { return engine.viewport().CanvasToScreen(canvasPoint); }

    void Send(engine::InputEventType type, engine::Vec2 screen, int pointerId = 0, float wheel = 0) {
        engine::InputEvent e;
        e.type = type;
        e.screen = screen;
        e.pointerId = pointerId;
        e.wheel = wheel;
        engine.InjectEvent(e);
        engine.Tick();
    }
    void DownScreen(engine::Vec2 s, int id = 0) { Send(engine::InputEventType::PointerDown, s, id); }
    void MoveScreen(engine::Vec2 s, int id = 0) { Send(engine::InputEventType::PointerMove, s, id); }
    void UpScreen(engine::Vec2 s, int id = 0) { Send(engine::InputEventType::PointerUp, s, id); }
    void Down(engine::Vec2 c, int id = 0) { DownScreen(Screen(c), id); }
    void Move(engine::Vec2 c, int id = 0) { MoveScreen(Screen(c), id); }
    void Up(engine::Vec2 c, int id = 0) { UpScreen(Screen(c), id); }
    // Takes two frames, one for the press and one for the release.
    void Tap(engine::Vec2 c) {
        Down(c);
        Up(c);
    }
    // Press at `from`, move to `to` in `steps` frames, release there.
    void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 4) {
        Down(from);
        for (int i = 1; i <= steps; ++i) {
            // With the default 4 steps, a drag from x = 0 to x = 100 moves to 25, 50, 75 and 100,
            // so the pointer is already at the target when it is released. With 0 steps the loop
            // is skipped and nothing is divided by zero.
            float t = static_cast<float>(i) / static_cast<float>(steps);
            Move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        }
        Up(to);
    }
    void Wheel(engine::Vec2 c, float steps) { Send(engine::InputEventType::Wheel, Screen(c), 0, steps); }
    // Sends only the key-down event; no release follows.
    void Key(engine::Key key) {
        engine::InputEvent e;
        e.type = engine::InputEventType::KeyDown;
        e.key = key;
        engine.InjectEvent(e);
        engine.Tick();
    }
    void Type(const std::string& utf8) {
        engine::InputEvent e;
        e.type = engine::InputEventType::Text;
        e.text = utf8;
        engine.InjectEvent(e);
        engine.Tick();
    }
};

}  // namespace ui_test
