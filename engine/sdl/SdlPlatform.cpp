#include "engine/sdl/SdlPlatform.h"

#include <cmath>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/audio/AsyncAudioDevice.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/sdl/PngFile.h"
#include "engine/sdl/SdlAudioDevice.h"
#include "engine/sdl/SdlEventTranslator.h"

namespace engine {

struct SdlPlatform::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderContext> context;  // destroyed before the renderer
    std::unique_ptr<AsyncAudioDevice> device;   // opens off the start path
    RecordingAudioDevice silent;                // when audio is off
    SdlEventTranslator translator;
    Vec2 drawable{540, 960};
    Uint64 start = 0;
    double frequency = 1;
    double nextFrame = -1;  // frame-clock seconds the next frame may start at
    bool frameOpen = false;
    bool shownOnce = false;

    ~Impl() {
        context.reset();
        device.reset();
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (window != nullptr) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        // The last SDL user also releases what SDL keeps process-wide (its D-Bus connection).
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }

    double Now() const { return static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency; }

    void UpdateSizes() {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        if (SDL_GetRendererOutputSize(renderer, &dw, &dh) != 0 || dw <= 0 || dh <= 0) {
            dw = ww;
            dh = wh;
        }
        drawable = {static_cast<float>(dw), static_cast<float>(dh)};
        translator.SetSizes({static_cast<float>(ww), static_cast<float>(wh)}, drawable);
    }
};

namespace {

SDL_Renderer* CreateRenderer(SDL_Window* window, const SdlPlatformConfig& config) {
    if (config.renderer == SdlPlatformConfig::Renderer::Software) {
        // Without this SDL opens a hidden OpenGL window to decide how to show the surface.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)) return renderer;
    }
    // Accelerated with vsync if possible, else whatever the machine has (software included).
    const Uint32 vsync = config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, vsync);
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return renderer;
}

}  // namespace

SdlPlatform::SdlPlatform(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
SdlPlatform::~SdlPlatform() = default;

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const SdlPlatformConfig& config, std::string& error) {
    // Touch arrives as finger events; mouse events must not be turned into extra touches.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("Cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->start = SDL_GetPerformanceCounter();
    impl->frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    impl->window =
        SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.windowWidth,
                         config.windowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (impl->window == nullptr) {
        error = std::string("Cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    impl->renderer = CreateRenderer(impl->window, config);
    if (impl->renderer == nullptr) {
        error = std::string("Cannot create a renderer: ") + SDL_GetError();
        return nullptr;
    }
    impl->context = SdlRenderContext::Create(impl->renderer, config.render, error);
    if (!impl->context) return nullptr;
    impl->UpdateSizes();
    // SDL starts with text input on; only an active text field should receive typed text.
    SDL_StopTextInput();

    // Probing the sound servers can take a tenth of a second: the first frame does not wait for it.
    if (config.audio) {
        impl->device = std::make_unique<AsyncAudioDevice>(
            [](std::string& audioError) -> std::unique_ptr<AudioDevice> { return SdlAudioDevice::Open(audioError); });
    }
    return std::make_unique<SdlPlatform>(std::move(impl));
}

void SdlPlatform::PollEvents(std::vector<InputEvent>& out) {
    Impl& s = *_impl;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) s.UpdateSizes();
        if (event.type == SDL_RENDER_DEVICE_RESET) s.context->ClearCaches();
        // The window lost its picture or changed size: draw again even if the scene did not change.
        if ((event.type == SDL_WINDOWEVENT && event.window.event != SDL_WINDOWEVENT_MOVED) ||
            event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
            Engine::NoteSceneChanged();
        }
        s.translator.Translate(event, out);
    }
}

double SdlPlatform::FrameClockSeconds() { return _impl->Now(); }

void SdlPlatform::WaitForNextFrame(int targetFrameRate) {
    Impl& s = *_impl;
    if (targetFrameRate <= 0) {
        s.nextFrame = -1;
        return;
    }
    const double budget = 1.0 / targetFrameRate;
    double now = s.Now();
    if (s.nextFrame < 0) s.nextFrame = now;
    s.nextFrame += budget;
    const double wait = s.nextFrame - now;
    if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    // After a long frame start a fresh schedule instead of racing to catch up.
    if (s.Now() > s.nextFrame + budget) s.nextFrame = s.Now();
}

Vec2 SdlPlatform::ScreenSize() const { return _impl->drawable; }

RenderContext* SdlPlatform::BeginFrame(Color clear, bool /*force*/) {
    Impl& s = *_impl;
    s.frameOpen = true;
    s.context->BeginFrame(s.drawable, clear);
    return s.context.get();
}

void SdlPlatform::EndFrame() {
    Impl& s = *_impl;
    s.context->EndFrame();
    SDL_RenderPresent(s.renderer);
    s.frameOpen = false;
    if (!s.shownOnce) {
        // Start-up time is a budget; this line is what a measurement waits for.
        s.shownOnce = true;
        Log::Info("Window: first frame shown " + std::to_string(static_cast<int>(s.Now() * 1000.0)) +
                  " ms after the window system started");
    }
}

bool SdlPlatform::SaveScreenshot(const std::string& path) {
    Impl& s = *_impl;
    if (!s.frameOpen) {
        Log::Error("Screenshot " + path + ": no frame is being rendered");
        return false;
    }
    const int w = static_cast<int>(s.drawable.x), h = static_cast<int>(s.drawable.y);
    // No alpha channel: the back buffer's alpha is undefined and the frame is opaque anyway.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    if (surface == nullptr) {
        Log::Error("Screenshot " + path + ": " + SDL_GetError());
        return false;
    }
    bool ok = SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_RGB888, surface->pixels, surface->pitch) == 0;
    if (!ok) Log::Error("Screenshot " + path + ": cannot read the frame: " + SDL_GetError());
    if (ok) {
        if (const std::string error = PngFile::Save(surface, path); !error.empty()) {
            Log::Error("Screenshot " + path + ": " + error);
            ok = false;
        }
    }
    SDL_FreeSurface(surface);
    return ok;
}

AudioDevice& SdlPlatform::audio() {
    if (_impl->device) return *_impl->device;
    return _impl->silent;
}

bool SdlPlatform::hasAudioDevice() const { return _impl->device != nullptr && _impl->device->isOpen(); }

void SdlPlatform::OpenURL(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("Cannot open " + url + ": " + SDL_GetError());
}

void SdlPlatform::SetTextInputActive(bool active) {
    if (active) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

SdlRenderContext& SdlPlatform::renderContext() { return *_impl->context; }

}  // namespace engine
