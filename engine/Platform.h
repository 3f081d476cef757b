#pragma once
// The backend contract: what the engine needs from the machine it runs on. Two implementations:
// engine/sdl (a real window, mouse and touch, SDL_mixer audio) and engine/headless (no window or
// audio device, virtual clocks, injected input, optional offscreen rendering).
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"

namespace engine {

class RenderContext;
class AudioDevice;

class Platform {
public:
    virtual ~Platform() = default;

    // Appends the input and window events that arrived since the last call.
    virtual void PollEvents(std::vector<InputEvent>& out) = 0;
    // Monotonic seconds of the frame clock.
    virtual double FrameClockSeconds() = 0;
    // Called once at the end of each frame: waits for vsync and/or the frame budget of
    // targetFrameRate (<= 0: no cap). The headless backend advances its virtual clock one step.
    virtual void WaitForNextFrame(int targetFrameRate) = 0;
    // The drawable size in pixels (the screen the canvas is letterboxed into).
    virtual Vec2 ScreenSize() const = 0;

    // Rendering: BeginFrame returns null when this platform does not render this frame (headless
    // renders only when forced, e.g. for a screenshot); then EndFrame is not called.
    virtual RenderContext* BeginFrame(Color clear, bool force) = 0;
    virtual void EndFrame() = 0;
    // Writes the frame being rendered (called after drawing, before EndFrame) as PNG; false (and
    // a log line) on failure.
    virtual bool SaveScreenshot(const std::string& path) = 0;

    // Audio device; never null (a silent recorder when no device is available).
    virtual AudioDevice& audio() = 0;

    virtual void OpenURL(const std::string& url) = 0;
    virtual void SetTextInputActive(bool active) = 0;
};

}  // namespace engine
