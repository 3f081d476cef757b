/*
 * Gathers one frame's key presses and typed text, and maps key names to keys. BeginFrame has to
 * run before the frame's events reach OnEvent, or earlier presses would be reported again. The
 * static queries read the Input of the current engine.
 */
#include "engine/Input.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/Engine.h"

namespace engine {

// Exact, case-sensitive match: "Back" gives Escape, "back" gives Unknown.
Key KeyFromName(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, Key>, 14> NAMES{{
        {"Escape", Key::Escape},
        {"Back", Key::Escape},
        {"Enter", Key::Enter},
        {"Return", Key::Enter},
        {"Backspace", Key::Backspace},
        {"Delete", Key::Delete},
        {"Tab", Key::Tab},
        {"Space", Key::Space},
        {"Left", Key::Left},
        {"Right", Key::Right},
        {"Up", Key::Up},
        {"Down", Key::Down},
        {"Home", Key::Home},
        {"End", Key::End},
    }};
    for (const auto& [n, key] : NAMES) {
        if (n == name) return key;
    }
    return Key::Unknown;
}

bool Input::GetKeyDown(Key key) { return Engine::Current().input().KeyDown(key); }
const std::string& Input::TextThisFrame() { return Engine::Current().input().text(); }

void Input::BeginFrame() {
    _keysDown.clear();
    _text.clear();
}

void Input::OnEvent(const InputEvent& event) {
    if (event.type == InputEventType::KeyDown) _keysDown.push_back(event.key);
    // Text events add up within a frame: "a" then "b" reads as "ab".
    if (event.type == InputEventType::Text) _text += event.text;
}

bool Input::KeyDown(Key key) const { return std::find(_keysDown.begin(), _keysDown.end(), key) != _keysDown.end(); }

}  // namespace engine
