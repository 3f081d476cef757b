#pragma once
// Pointer input for scene tests, as a finger gives it: a pointer event at a canvas point, turned
// into the screen point the engine's viewport maps back, queued for the engine's next frame.
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Math.h"

namespace testing_support {

inline void InjectPointer(engine::Engine& engine, engine::InputEventType type, engine::Vec2 canvasPoint,
                          int pointerId = 0) {
    engine::InputEvent e;
    e.type = type;
    e.pointerId = pointerId;
    e.screen = engine.viewport().CanvasToScreen(canvasPoint);
    engine.InjectEvent(e);
}

}  // namespace testing_support
