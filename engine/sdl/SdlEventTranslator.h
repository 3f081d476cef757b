#pragma once
// Turns SDL events into engine InputEvents at the edge of the window backend; nothing above it
// sees SDL. Pure apart from the state kept here (which mouse button and fingers are down), so
// tests feed it SDL_Event structs directly.
//
// Positions come out in drawable pixels (origin top-left, y down): mouse coordinates are scaled by
// drawable / window size (they differ on high-DPI screens), finger coordinates (0..1) by the
// drawable size.
//   mouse      left button only, pointer 0; moves are sent only while the button is held; mouse
//              events that SDL synthesises from touch are dropped (the finger events carry them)
//   touch      each finger gets the lowest free pointer id from 0 for as long as it is down
//   wheel      steps, positive = away from the user (flipped wheels are corrected), at the mouse
//   keys       Escape (and the phone back key), Enter, Backspace, Delete, Tab, Space, arrows,
//              Home, End; held keys repeat only for editing and arrow keys; others are dropped
//   text       SDL_TEXTINPUT -> Text
//   window     close -> QuitRequested, minimised -> EnteredBackground, restored ->
//              EnteredForeground (focus changes are not reported), size changed -> Resized with
//              the drawable size in `screen` (call SetSizes with the new sizes first)
#include <array>
#include <cstdint>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"

union SDL_Event;

namespace engine {

class SdlEventTranslator {
public:
    static constexpr int MAX_FINGERS = 10;

    // windowSize: the window in SDL's mouse units; drawableSize: the renderer's output in pixels.
    void SetSizes(Vec2 windowSize, Vec2 drawableSize);
    Vec2 drawableSize() const { return _drawable; }

    // Appends the engine event for this SDL event, if it maps to one. True when one was appended.
    bool Translate(const SDL_Event& event, std::vector<InputEvent>& out);

private:
    Vec2 FromWindow(float x, float y) const;
    int AcquireFinger(std::int64_t finger);
    int FindFinger(std::int64_t finger) const;

    Vec2 _window{540, 960};
    Vec2 _drawable{540, 960};
    bool _mouseDown = false;
    std::array<std::int64_t, MAX_FINGERS> _fingers{};
    std::array<bool, MAX_FINGERS> _fingerDown{};
};

}  // namespace engine
