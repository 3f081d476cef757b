#pragma once
// The headless backend: no window, no audio device, a virtual frame clock and injected input.
// Tests, scenario scripts, the autoplay bot and the benchmarks run the real scenes on it.
//
// Clock: FrameClockSeconds() is exactly frameIndex * frameStep; WaitForNextFrame advances it one
// step and never sleeps, so every run is repeatable and a 5 s wait costs no real time.
// Input: PushEvent queues events that the next PollEvents hands to the engine, in order.
// Audio: a RecordingAudioDevice on the virtual clock (one-shots end after their length).
// Rendering: off by default, so a frame costs nothing. A frame is drawn when the engine forces it
// (screenshots), when RequestRender() was called since the last drawn frame, or on every frame
// with SetAlwaysRender(true). Drawing goes to an offscreen software renderer over a surface of the
// screen size, through the same SdlRenderContext as the window, and needs no display.
#include <memory>
#include <string>
#include <vector>

#include "engine/Platform.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/sdl/SdlRenderContext.h"

namespace engine {

struct HeadlessConfig {
    Vec2 screenSize{1080, 1920};    // pixels
    double frameStep = 1.0 / 60.0;  // seconds per frame
    SdlRenderSettings render;
};

class HeadlessPlatform final : public Platform {
public:
    explicit HeadlessPlatform(HeadlessConfig config = {});
    ~HeadlessPlatform() override;
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    // --- Platform ---
    void PollEvents(std::vector<InputEvent>& out) override;
    double FrameClockSeconds() override;
    void WaitForNextFrame(int targetFrameRate) override;
    Vec2 ScreenSize() const override { return _config.screenSize; }
    RenderContext* BeginFrame(Color clear, bool force) override;
    void EndFrame() override;
    bool SaveScreenshot(const std::string& path) override;
    AudioDevice& audio() override { return _audio; }
    void OpenURL(const std::string& url) override;
    void SetTextInputActive(bool active) override { _textInputActive = active; }

    // --- input ---
    void PushEvent(InputEvent event);
    // Changes the screen (the offscreen surface follows on the next drawn frame) and queues a
    // Resized event.
    void SetScreenSize(Vec2 size);

    // --- rendering ---
    // Creates the offscreen renderer now and reports why it cannot be made (e.g. no font), so an
    // app that will take screenshots can fail early. Otherwise it is made on the first drawn frame
    // (a failure is then logged once and frames are not drawn).
    bool EnableRendering(std::string& error);
    void RequestRender() { _renderRequested = true; }
    void SetAlwaysRender(bool always) { _alwaysRender = always; }
    bool alwaysRender() const { return _alwaysRender; }
    // Null until rendering has been enabled.
    SdlRenderContext* renderContext();
    // Packed 0xRRGGBB of a pixel of the last drawn frame (0 outside the surface or before any frame).
    unsigned PixelAt(int x, int y) const;
    long long framesRendered() const { return _framesRendered; }

    // --- what the app asked of the machine ---
    RecordingAudioDevice& recorder() { return _audio; }
    long long frameIndex() const { return _frame; }
    bool textInputActive() const { return _textInputActive; }
    const std::vector<std::string>& openedUrls() const { return _openedUrls; }

    struct Offscreen;

private:
    bool EnsureSurface();

    HeadlessConfig _config;
    long long _frame = 0;
    std::vector<InputEvent> _queue;
    RecordingAudioDevice _audio;
    std::unique_ptr<Offscreen> _offscreen;
    bool _renderFailed = false;
    bool _renderRequested = false;
    bool _alwaysRender = false;
    bool _frameOpen = false;
    bool _textInputActive = false;
    long long _framesRendered = 0;
    std::vector<std::string> _openedUrls;
};

}  // namespace engine
