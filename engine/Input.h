#pragma once
// Platform input as our own events. Backends turn SDL (or injected script) input into these at the
// edge; nothing above the engine sees SDL. Screen positions are pixels, origin top-left, y down.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class Key { Unknown, Escape, Enter, Backspace, Delete, Tab, Space, Left, Right, Up, Down, Home, End };

// Key names as scripts write them ("Escape", "Enter", ...); Unknown for anything else.
Key KeyFromName(std::string_view name);

enum class InputEventType {
    PointerDown,
    PointerMove,
    PointerUp,
    Wheel,
    KeyDown,
    Text,
    QuitRequested,
    EnteredBackground,
    EnteredForeground,
    Resized
};

struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    Vec2 screen{};      // pointer position in pixels (pointer events)
    int pointerId = 0;  // 0 = mouse / first finger
    float wheel = 0;    // wheel steps, positive = away from the user
    Key key = Key::Unknown;
    std::string text;  // UTF-8 text typed (Text)
};

// Per-frame key state, filled by the engine's event phase.
class Input {
public:
    static bool GetKeyDown(Key key);  // pressed during this frame
    static const std::string& TextThisFrame();

    // internal
    void BeginFrame();
    void OnEvent(const InputEvent& event);
    bool KeyDown(Key key) const;
    const std::string& text() const { return _text; }

private:
    std::vector<Key> _keysDown;
    std::string _text;
};

}  // namespace engine
