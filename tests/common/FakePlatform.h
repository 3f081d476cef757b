#pragma once
// A platform for engine tests: no window, no rendering, a frame clock that advances exactly
// 1/60 s per frame, and a silent audio device. Input comes from Engine::InjectEvent.
#include <string>
#include <vector>

#include "engine/Platform.h"
#include "engine/audio/AudioDevice.h"

namespace testing_support {

class SilentAudio final : public engine::AudioDevice {
public:
    int Play(const engine::AudioClipPtr&, float, bool) override { return ++_plays; }
    void Stop(int) override {}
    void SetVolume(int, float) override {}
    bool IsPlaying(int) const override { return false; }

private:
    int _plays = 0;
};

class FakePlatform final : public engine::Platform {
public:
    static constexpr double STEP = 1.0 / 60.0;

    void PollEvents(std::vector<engine::InputEvent>&) override {}
    double FrameClockSeconds() override { return _clock; }
    void WaitForNextFrame(int) override { _clock += STEP; }
    engine::Vec2 ScreenSize() const override { return screen; }
    engine::RenderContext* BeginFrame(engine::Color, bool) override { return nullptr; }
    void EndFrame() override {}
    bool SaveScreenshot(const std::string&) override { return false; }
    engine::AudioDevice& audio() override { return _audio; }
    void OpenURL(const std::string& url) override { openedUrls.push_back(url); }
    void SetTextInputActive(bool active) override { textInputActive = active; }

    engine::Vec2 screen{1080, 1920};
    std::vector<std::string> openedUrls;
    bool textInputActive = false;

private:
    double _clock = 0;
    SilentAudio _audio;
};

}  // namespace testing_support
