#pragma once
// The window backend: a resizable, high-DPI aware SDL window with SDL's renderer, mouse and
// touch input, SDL_mixer audio (silent recorder when no audio device opens) and screenshots read
// back from the renderer.
//
// Frame clock: SDL's performance counter, seconds since Create. WaitForNextFrame caps the frame
// rate at targetFrameRate by sleeping out the rest of the frame budget (vsync may already have
// waited); a frame that ran long does not make the next ones short.
#include <memory>
#include <string>

#include "engine/Platform.h"
#include "engine/sdl/SdlRenderContext.h"

namespace engine {

struct SdlPlatformConfig {
    // Software: SDL's own renderer onto the window's surface. The game's 2D drawing has fast paths
    // for it, and it needs no OpenGL: under a software GL driver (virtual machines, remote
    // desktops) the GL renderer alone costs about 100 ms at start and 60 MB of memory.
    // Accelerated: the GPU renderer with vsync, falling back to software.
    enum class Renderer { Software, Accelerated };

    std::string title = "Tenfold";
    Renderer renderer = Renderer::Software;
    int windowWidth = 540;  // window units (SDL scales them on high-DPI screens)
    int windowHeight = 960;
    bool vsync = true;
    bool audio = true;  // false: no audio device is opened (the recorder stands in)
    SdlRenderSettings render;
};

class SdlPlatform final : public Platform {
public:
    // Opens the window, renderer and fonts, and starts opening audio in the background (sound
    // begins once it is open). Null with a one-line reason in `error` when video cannot start,
    // no renderer is available or the font is missing; the app then exits with a failure status.
    // A missing audio device is not an error (one log line, silent run).
    static std::unique_ptr<SdlPlatform> Create(const SdlPlatformConfig& config, std::string& error);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    void PollEvents(std::vector<InputEvent>& out) override;
    double FrameClockSeconds() override;
    void WaitForNextFrame(int targetFrameRate) override;
    Vec2 ScreenSize() const override;

    RenderContext* BeginFrame(Color clear, bool force) override;
    void EndFrame() override;
    bool SaveScreenshot(const std::string& path) override;

    AudioDevice& audio() override;
    // True when sound goes to a real device (false: the silent recorder, also while opening).
    bool hasAudioDevice() const;

    void OpenURL(const std::string& url) override;
    void SetTextInputActive(bool active) override;

    SdlRenderContext& renderContext();

    struct Impl;
    explicit SdlPlatform(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
