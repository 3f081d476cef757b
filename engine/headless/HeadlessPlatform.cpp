/*
 * Runs the engine without a window by keeping the clock, the input queue and the drawn picture in
 * memory. A drawn frame starts in BeginFrame, which lets EnsureSurface create or replace the
 * Offscreen bundle, then draws through its context until EndFrame flushes and counts it.
 * SaveScreenshot and PixelAt read the same surface afterwards. Time moves only through
 * WaitForNextFrame, and the audio recorder reads that same clock.
 */
#include "engine/headless/HeadlessPlatform.h"

#include <cstring>

#include <SDL.h>

#include "engine/Log.h"
#include "engine/sdl/PngFile.h"

namespace engine {

// Surface, software renderer and context; the context goes first, then the renderer, then the
// surface it draws into.
struct HeadlessPlatform::Offscreen {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderContext> context;

    ~Offscreen() {
        // Members are destroyed only after this body, so without the explicit reset the context
        // would outlive its renderer. The null checks cover a bundle that EnableRendering
        // abandoned half built.
        context.reset();
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (surface != nullptr) SDL_FreeSurface(surface);
    }
};

HeadlessPlatform::HeadlessPlatform(HeadlessConfig config) : _config(std::move(config)) {
    _audio.SetClock([this] { return FrameClockSeconds(); });
}

HeadlessPlatform::~HeadlessPlatform() = default;

void HeadlessPlatform::PollEvents(std::vector<InputEvent>& out) {
    for (InputEvent& e : _queue) out.push_back(std::move(e));
    _queue.clear();
}

// Multiplying instead of summing steps keeps rounding errors from piling up: at 1/60, frame 300 is
// 5 s.
double HeadlessPlatform::FrameClockSeconds() { return static_cast<double>(_frame) * _config.frameStep; }

void HeadlessPlatform::WaitForNextFrame(int /*targetFrameRate*/) { ++_frame; }

void HeadlessPlatform::PushEvent(InputEvent event) { _queue.push_back(std::move(event)); }

void HeadlessPlatform::SetScreenSize(Vec2 size) {
    _config.screenSize = size;
    InputEvent e;
    e.type = InputEventType::Resized;
    e.screen = size;
    _queue.push_back(e);
}

void HeadlessPlatform::OpenURL(const std::string& url) {
    Log::Info("OpenURL: " + url);
    _openedUrls.push_back(url);
}

// Builds into a local and stores it only once all three parts exist, so a failure leaves
// _offscreen null and frees what was made.
bool HeadlessPlatform::EnableRendering(std::string& error) {
    if (_offscreen) return true;
    auto offscreen = std::make_unique<Offscreen>();
    const int w = static_cast<int>(_config.screenSize.x), h = static_cast<int>(_config.screenSize.y);
    // XRGB: the frame is opaque, and the software blitters are fastest on this layout.
    offscreen->surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    if (offscreen->surface == nullptr) {
        error = std::string("Cannot make an offscreen surface: ") + SDL_GetError();
        return false;
    }
    offscreen->renderer = SDL_CreateSoftwareRenderer(offscreen->surface);
    if (offscreen->renderer == nullptr) {
        error = std::string("Cannot make an offscreen renderer: ") + SDL_GetError();
        return false;
    }
    offscreen->context = SdlRenderContext::Create(offscreen->renderer, _config.render, error);
    if (!offscreen->context) return false;
    _offscreen = std::move(offscreen);
    return true;
}

// _renderFailed is consulted only while there is no bundle: it stops a retry and a log line per
// frame, yet a later successful EnableRendering call still brings drawing back.
bool HeadlessPlatform::EnsureSurface() {
    if (!_offscreen) {
        if (_renderFailed) return false;
        std::string error;
        if (!EnableRendering(error)) {
            _renderFailed = true;
            Log::Error("Offscreen rendering is off: " + error);
            return false;
        }
    }
    const int w = static_cast<int>(_config.screenSize.x), h = static_cast<int>(_config.screenSize.y);
    if (_offscreen->surface->w == w && _offscreen->surface->h == h) return true;
    // The screen changed size: start over with a surface of the new size (caches refill).
    _offscreen.reset();
    // The old context is gone here, so pointers taken from renderContext() before the resize must
    // not be used again.
    std::string error;
    if (!EnableRendering(error)) {
        _renderFailed = true;
        Log::Error("Offscreen rendering is off: " + error);
        return false;
    }
    return true;
}

RenderContext* HeadlessPlatform::BeginFrame(Color clear, bool force) {
    if (!(force || _alwaysRender || _renderRequested)) return nullptr;
    // One request pays for one frame, and it is used up even if the surface cannot be made.
    _renderRequested = false;
    if (!EnsureSurface()) return nullptr;
    _frameOpen = true;
    _offscreen->context->BeginFrame(_config.screenSize, clear);
    return _offscreen->context.get();
}

void HeadlessPlatform::EndFrame() {
    if (!_frameOpen) return;
    _offscreen->context->EndFrame();
    // SDL may batch draw commands; the flush makes them reach the surface's pixels.
    SDL_RenderFlush(_offscreen->renderer);
    _frameOpen = false;
    ++_framesRendered;
}

bool HeadlessPlatform::SaveScreenshot(const std::string& path) {
    if (!_offscreen || (!_frameOpen && _framesRendered == 0)) {
        Log::Error("Screenshot " + path + ": no frame has been rendered");
        return false;
    }
    SDL_RenderFlush(_offscreen->renderer);
    if (const std::string error = PngFile::Save(_offscreen->surface, path); !error.empty()) {
        Log::Error("Screenshot " + path + ": " + error);
        return false;
    }
    return true;
}

SdlRenderContext* HeadlessPlatform::renderContext() { return _offscreen ? _offscreen->context.get() : nullptr; }

unsigned HeadlessPlatform::PixelAt(int x, int y) const {
    if (!_offscreen) return 0;
    SDL_Surface* s = _offscreen->surface;
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
    SDL_RenderFlush(_offscreen->renderer);
    std::uint32_t pixel = 0;
    // Rows are pitch bytes apart and pixels 4 bytes: with a pitch of 4320, pixel (2, 1) lies at
    // byte 4328. The mask below drops the unused top byte.
    std::memcpy(&pixel, static_cast<const unsigned char*>(s->pixels) + y * s->pitch + x * 4, sizeof pixel);
    return pixel & 0xffffffu;
}

}  // namespace engine
