/*
 * Turns one SDL event into at most one InputEvent and reports whether it added one. Translate
 * picks the case by event type; mouse and wheel positions pass through FromWindow, while finger
 * positions are scaled directly by the drawable size. The mouse flag and the finger slots carry
 * over between calls, so moves and releases count only after a press that was accepted. SetSizes
 * has to be called before positions are translated, and again after each size change.
 */
#include "engine/sdl/SdlEventTranslator.h"

#include <SDL.h>

namespace engine {
namespace {

// Several SDL keys share one engine key. Letters, digits and the rest become Unknown, which
// Translate drops; typed characters arrive through SDL_TEXTINPUT instead.
Key KeyOf(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_RETURN2: return Key::Enter;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_TAB: return Key::Tab;
        case SDLK_SPACE: return Key::Space;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        default: return Key::Unknown;
    }
}

// A held Escape must not fire the back action again and again; editing keys should repeat.
bool Repeats(Key key) {
    switch (key) {
        case Key::Backspace:
        case Key::Delete:
        case Key::Left:
        case Key::Right:
        case Key::Up:
        case Key::Down: return true;
        default: return false;
    }
}

InputEvent Of(InputEventType type) {
    InputEvent e;
    e.type = type;
    return e;
}

}  // namespace

void SdlEventTranslator::SetSizes(Vec2 windowSize, Vec2 drawableSize) {
    _window = windowSize;
    _drawable = drawableSize;
}

// Each axis has its own ratio. With a 540x960 window and a 1080x1920 drawable, (100, 50) becomes
// (200, 100). A window size of zero gives ratio 1 rather than a division by zero.
Vec2 SdlEventTranslator::FromWindow(float x, float y) const {
    const float sx = _window.x > 0 ? _drawable.x / _window.x : 1.f;
    const float sy = _window.y > 0 ? _drawable.y / _window.y : 1.f;
    return {x * sx, y * sy};
}

int SdlEventTranslator::FindFinger(std::int64_t finger) const {
    for (int i = 0; i < MAX_FINGERS; ++i) {
        // The down flag must be tested too: a released slot keeps its old finger id, and unused
        // slots hold 0, which could equal a real id.
        if (_fingerDown[static_cast<std::size_t>(i)] && _fingers[static_cast<std::size_t>(i)] == finger) return i;
    }
    return -1;
}

// A finger already down keeps its slot. If A and B hold 0 and 1 and A lifts, the next finger gets
// 0 while B stays 1. With all ten slots taken the result is -1, and Translate ignores that finger.
int SdlEventTranslator::AcquireFinger(std::int64_t finger) {
    if (int existing = FindFinger(finger); existing >= 0) return existing;
    for (int i = 0; i < MAX_FINGERS; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        if (!_fingerDown[slot]) {
            _fingerDown[slot] = true;
            _fingers[slot] = finger;
            return i;
        }
    }
    return -1;
}

bool SdlEventTranslator::Translate(const SDL_Event& event, std::vector<InputEvent>& out) {
    switch (event.type) {
        case SDL_QUIT: out.push_back(Of(InputEventType::QuitRequested)); return true;
        case SDL_APP_DIDENTERBACKGROUND: out.push_back(Of(InputEventType::EnteredBackground)); return true;
        case SDL_APP_DIDENTERFOREGROUND: out.push_back(Of(InputEventType::EnteredForeground)); return true;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                // Minimising a window gives the same event as a phone app going to the background,
                // so callers handle one case for both.
                case SDL_WINDOWEVENT_MINIMIZED: out.push_back(Of(InputEventType::EnteredBackground)); return true;
                case SDL_WINDOWEVENT_RESTORED: out.push_back(Of(InputEventType::EnteredForeground)); return true;
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    InputEvent e = Of(InputEventType::Resized);
                    // Here the screen field carries a size, not a position.
                    e.screen = _drawable;
                    out.push_back(e);
                    return true;
                }
                default: return false;
            }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const SDL_MouseButtonEvent& b = event.button;
            if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return false;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // A release whose press was not seen is dropped, so each mouse PointerUp has a
            // PointerDown before it.
            if (!down && !_mouseDown) return false;
            _mouseDown = down;
            InputEvent e = Of(down ? InputEventType::PointerDown : InputEventType::PointerUp);
            e.screen = FromWindow(static_cast<float>(b.x), static_cast<float>(b.y));
            e.pointerId = 0;
            out.push_back(e);
            return true;
        }
        case SDL_MOUSEMOTION: {
            const SDL_MouseMotionEvent& m = event.motion;
            if (m.which == SDL_TOUCH_MOUSEID || !_mouseDown) return false;
            InputEvent e = Of(InputEventType::PointerMove);
            e.screen = FromWindow(static_cast<float>(m.x), static_cast<float>(m.y));
            out.push_back(e);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            const SDL_MouseWheelEvent& w = event.wheel;
            // A purely sideways scroll has preciseY 0 and yields no event. preciseY also keeps
            // fractions of a step from smooth wheels.
            if (w.which == SDL_TOUCH_MOUSEID || w.preciseY == 0) return false;
            InputEvent e = Of(InputEventType::Wheel);
            e.wheel = w.direction == SDL_MOUSEWHEEL_FLIPPED ? -w.preciseY : w.preciseY;
            e.screen = FromWindow(static_cast<float>(w.mouseX), static_cast<float>(w.mouseY));
            out.push_back(e);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& f = event.tfinger;
            // Only a press may claim a slot. Motion and release just look it up, so a finger that
            // got none stays ignored until it is pressed again.
            int id = event.type == SDL_FINGERDOWN ? AcquireFinger(f.fingerId) : FindFinger(f.fingerId);
            if (id < 0) return false;
            InputEventType type = InputEventType::PointerMove;
            if (event.type == SDL_FINGERDOWN) type = InputEventType::PointerDown;
            if (event.type == SDL_FINGERUP) {
                type = InputEventType::PointerUp;
                // Frees the slot for the next press; the local id still gives this release the
                // pointer number of its press.
                _fingerDown[static_cast<std::size_t>(id)] = false;
            }
            InputEvent e = Of(type);
            // Finger coordinates are fractions of the window, so the window size plays no part:
            // (0.5, 0.25) on a 1080x1920 drawable is (540, 480).
            e.screen = {f.x * _drawable.x, f.y * _drawable.y};
            e.pointerId = id;
            out.push_back(e);
            return true;
        }
        case SDL_KEYDOWN: {
            const Key key = KeyOf(event.key.keysym.sym);
            // The first press of a known key passes; repeats from holding it pass only for the
            // keys listed in Repeats.
            if (key == Key::Unknown || (event.key.repeat != 0 && !Repeats(key))) return false;
            InputEvent e = Of(InputEventType::KeyDown);
            e.key = key;
            out.push_back(e);
            return true;
        }
        case SDL_TEXTINPUT: {
            InputEvent e = Of(InputEventType::Text);
            e.text = event.text.text;
            // Empty text adds nothing, so a Text event has at least one byte.
            if (e.text.empty()) return false;
            out.push_back(std::move(e));
            return true;
        }
        default: return false;
    }
}

}  // namespace engine
