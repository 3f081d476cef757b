// What every backend promises the engine, run over each one: the headless platform and the SDL
// window (which needs a display; the test script runs the suites under a virtual X server).
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "common/RenderTestSupport.h"
#include "common/TempDataFolder.h"
#include "engine/Platform.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/render/RenderContext.h"
#include "engine/sdl/SdlPlatform.h"

using namespace engine;

// In a named namespace so that the test names read <platform_kind::...>.
namespace platform_kind {

// Each kind makes its platform (null with a reason to skip) and queues a back-key press the way
// its input arrives.
struct Headless {
    static std::unique_ptr<Platform> Make(std::string&) { return std::make_unique<HeadlessPlatform>(); }
    // The cast relies on Make of the same kind having built the platform, so a press must never be
    // sent to a platform of another kind.
    static void PressBack(Platform& platform) {
        InputEvent e;
        e.type = InputEventType::KeyDown;
        e.key = Key::Escape;
        static_cast<HeadlessPlatform&>(platform).PushEvent(e);
    }
};

struct Sdl {
    // On failure the result is null and `why` holds the reason, which SetUp prints as the skip
    // message. An empty DISPLAY counts as none.
    static std::unique_ptr<Platform> Make(std::string& why) {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') {
            why = "no DISPLAY: run under xvfb-run";
            return nullptr;
        }
        SdlPlatformConfig config;
        config.vsync = false;
        // audio() must still return a working device with sound switched off, since the audio test
        // below runs on this kind too.
        config.audio = false;
        std::string error;
        auto platform = SdlPlatform::Create(config, error);
        if (!platform) why = "no window: " + error;
        return platform;
    }
    // The press goes into SDL's own event queue, which belongs to the process and not to a window,
    // so the platform argument is not needed. PollEvents has to turn SDLK_ESCAPE into Key::Escape
    // for the test to count it.
    static void PressBack(Platform&) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = SDLK_ESCAPE;
        SDL_PushEvent(&event);
    }
};

}  // namespace platform_kind

namespace {

template <typename Kind>
class PlatformContract : public ::testing::Test {
protected:
    // A skip in SetUp keeps the test body from running, so the bodies use `platform` without
    // checking it for null.
    void SetUp() override {
        std::string why;
        platform = Kind::Make(why);
        if (!platform) GTEST_SKIP() << why;
    }

    // Members are destroyed in reverse order, so the folder also outlives the platform.
    testing_support::TempDataFolder folder{testing_support::QUIET};  // first: the context
    std::unique_ptr<Platform> platform;
};

using Kinds = ::testing::Types<platform_kind::Headless, platform_kind::Sdl>;
TYPED_TEST_SUITE(PlatformContract, Kinds);

TYPED_TEST(PlatformContract, AnEventIsPolledOnceInOrder) {
    std::vector<InputEvent> out;
    this->platform->PollEvents(out);  // whatever the window said on opening
    TypeParam::PressBack(*this->platform);
    TypeParam::PressBack(*this->platform);
    out.clear();
    this->platform->PollEvents(out);
    int backs = 0;
    // A window may report events of its own in the same poll, so only Escape presses are counted
    // and the total size of `out` is not checked. The whole && expression is the condition of the
    // ?:, which adds 1 or 0.
    for (const InputEvent& e : out) backs += e.type == InputEventType::KeyDown && e.key == Key::Escape ? 1 : 0;
    EXPECT_EQ(backs, 2);
    out.clear();
    this->platform->PollEvents(out);
    for (const InputEvent& e : out) EXPECT_NE(e.type, InputEventType::KeyDown) << "handed out twice";
}

TYPED_TEST(PlatformContract, TheFrameClockMovesForwardFrameByFrame) {
    double last = this->platform->FrameClockSeconds();
    const double start = last;
    for (int i = 0; i < 3; ++i) {
        this->platform->WaitForNextFrame(60);
        const double now = this->platform->FrameClockSeconds();
        // Two neighbouring readings may be equal; only the sum of the three waits has to be above
        // zero. At 60 per second it is about 0.05 seconds, so the limit of 1 second leaves room
        // for a slow machine.
        EXPECT_GE(now, last);
        last = now;
    }
    EXPECT_GT(last, start);
    EXPECT_LT(last - start, 1.0) << "three frames at 60 per second";
}

TYPED_TEST(PlatformContract, TheScreenHasASizeAndTheAudioDeviceIsAlwaysThere) {
    const Vec2 size = this->platform->ScreenSize();
    EXPECT_GT(size.x, 0);
    EXPECT_GT(size.y, 0);
    AudioDevice& audio = this->platform->audio();
    EXPECT_EQ(&audio, &this->platform->audio());
    auto clip = std::make_shared<AudioClip>();
    clip->name = "Tone";
    // One second of a constant level: SAMPLE_RATE frames with CHANNELS values each. The clip is
    // played as a loop, so it cannot run out by itself, and IsPlaying turning false is the work of
    // Stop.
    clip->samples.assign(static_cast<std::size_t>(AudioClip::SAMPLE_RATE) * AudioClip::CHANNELS, 1000);
    const int voice = audio.Play(clip, 1.f, true);
    EXPECT_GT(voice, 0);
    audio.Stop(voice);
    EXPECT_FALSE(audio.IsPlaying(voice));
}

TYPED_TEST(PlatformContract, AForcedFrameRendersAndItsScreenshotIsTheScreen) {
    // Nothing is drawn between BeginFrame and EndFrame, so the pixel in the middle must show the
    // clear colour. The screenshot is taken while the frame is still open.
    RenderContext* context = this->platform->BeginFrame(Color::Hex(0x336699), true);
    ASSERT_NE(context, nullptr);
    const std::string path = this->folder.path() + "/frame.png";
    EXPECT_TRUE(this->platform->SaveScreenshot(path));
    this->platform->EndFrame();
    render_test::Image image;
    ASSERT_TRUE(render_test::LoadPng(path, image));
    const Vec2 size = this->platform->ScreenSize();
    EXPECT_EQ(image.width, static_cast<int>(size.x));
    EXPECT_EQ(image.height, static_cast<int>(size.y));
    EXPECT_PRED2(render_test::Near, image.At(image.width / 2, image.height / 2), 0x336699u);
}

}  // namespace
