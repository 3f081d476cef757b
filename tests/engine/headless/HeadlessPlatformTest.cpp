/*
 * Checks the platform that stands in for a window: its clock, its choice of frames to render, its
 * event queue and its offscreen images. The first test ticks a whole Engine, while the others call
 * the platform directly in the order a frame uses, BeginFrame and then EndFrame if a context came
 * back. The screenshot test does its rendering in a child process and inspects the saved file from
 * the parent.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "common/RenderTestSupport.h"
#include "common/TempDataFolder.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/render/RenderContext.h"

using namespace engine;

TEST(HeadlessPlatform, VirtualClockAdvancesExactlyOneStepPerFrame) {
    HeadlessPlatform platform;
    Engine engine(platform);
    for (int i = 0; i < 330; ++i) engine.Tick();  // a 5.5 s splash
    // Compared for exact equality, so the time has to match frame count times step; adding 1/60
    // again and again could drift by rounding.
    EXPECT_EQ(platform.FrameClockSeconds(), 330 * (1.0 / 60.0));
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.f / 60.f);
    // One step behind the platform clock: the last tick took its time before the wait at its end
    // moved the clock on, so it saw 329 steps.
    EXPECT_NEAR(Time::realtimeSinceStartup(), 329.0 / 60.0, 1e-9);
    EXPECT_EQ(platform.framesRendered(), 0) << "frames cost nothing unless a render is asked for";
}

TEST(HeadlessPlatform, RendersOnlyWhenAskedTo) {
    HeadlessPlatform platform({{108, 192}});
    auto frame = [&](bool force) {
        RenderContext* context = platform.BeginFrame(Color::Black(), force);
        // EndFrame pairs only with a BeginFrame that returned a context; a refused frame has
        // nothing to finish.
        if (context != nullptr) platform.EndFrame();
        return context != nullptr;
    };
    EXPECT_FALSE(frame(false));
    EXPECT_TRUE(frame(true));
    platform.RequestRender();
    EXPECT_TRUE(frame(false));
    EXPECT_FALSE(frame(false)) << "a request covers one frame";
    platform.SetAlwaysRender(true);
    EXPECT_TRUE(frame(false));
    EXPECT_TRUE(frame(false));
    // The forced frame, the requested one and the two under SetAlwaysRender; the two refused
    // frames don't count.
    EXPECT_EQ(platform.framesRendered(), 4);
}

TEST(HeadlessPlatform, PassesPushedEventsOnInOrder) {
    HeadlessPlatform platform;
    InputEvent down;
    down.type = InputEventType::PointerDown;
    down.screen = {10, 20};
    InputEvent key;
    key.type = InputEventType::KeyDown;
    key.key = Key::Escape;
    platform.PushEvent(down);
    platform.PushEvent(key);
    // Changing the size also queues a Resized event behind the two pushed ones, which is why three
    // come out.
    platform.SetScreenSize({1000, 1000});
    std::vector<InputEvent> out;
    platform.PollEvents(out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].type, InputEventType::PointerDown);
    EXPECT_EQ(out[1].key, Key::Escape);
    EXPECT_EQ(out[2].type, InputEventType::Resized);
    EXPECT_EQ(out[2].screen, Vec2(1000, 1000));
    EXPECT_EQ(platform.ScreenSize(), Vec2(1000, 1000));
    // Emptied first so that the second poll shows only what the platform still holds, which must
    // be nothing once events were handed over.
    out.clear();
    platform.PollEvents(out);
    EXPECT_TRUE(out.empty());
}

TEST(HeadlessPlatform, RendersAndSavesScreenshotsWithNoDisplay) {
    const testing_support::TempDataFolder folder;
    const std::string path = folder.path() + "/headless_no_display.png";
    // In a child process, so the display variables can go without touching the other tests.
    EXPECT_EXIT(
        {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            unsetenv("SDL_VIDEODRIVER");
            HeadlessPlatform platform({{270, 480}});
            RenderContext* context = platform.BeginFrame(Color::Hex(0x336699), true);
            bool ok = context != nullptr;
            if (ok) {
                context->DrawText("Offscreen", TextStyle{}, Affine2{}, {-500, -100, 1000, 200}, Color::White());
                // Saved while the frame is still open, before EndFrame; the pixel check that
                // decides the exit code comes after it.
                ok = platform.SaveScreenshot(path);
                platform.EndFrame();
            }
            std::exit(ok && platform.PixelAt(5, 5) == 0x336699u ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    // The child's memory is gone, so the parent relies on the file alone. Pixel (5, 5) lies near a
    // corner and must still have the clear colour.
    render_test::Image image;
    ASSERT_TRUE(render_test::LoadPng(path, image));
    EXPECT_EQ(image.width, 270);
    EXPECT_EQ(image.At(5, 5), 0x336699u);
}
