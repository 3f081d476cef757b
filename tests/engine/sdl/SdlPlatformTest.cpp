#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

#include "common/RenderTestSupport.h"
#include "common/TempDataFolder.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/sdl/SdlPlatform.h"

using namespace engine;
using namespace render_test;

namespace {

// Opens the window, renders a small tree and writes a screenshot. Exit codes: 0 ok, 2 no window,
// 3 wrong screen size, 4 no screenshot.
[[noreturn]] void RunWindow(const std::string& path) {
    SdlPlatformConfig config;
    config.vsync = false;
    std::string error;
    auto platform = SdlPlatform::Create(config, error);
    if (!platform) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::_Exit(2);
    }
    if (!(platform->ScreenSize() == Vec2(540, 960))) std::_Exit(3);
    {
        Engine engine(*platform);
        engine.SetClearColor(Color::Hex(0x000000));
        engine.scenes().Register("Window", [](Scene& scene) {
            Node* quad = Place(scene.CreateRoot("Quad"), {0, 0}, {400, 400});
            quad->AddComponent<FlatQuad>(Color::Hex(0x20c040));
            Node* label = Place(scene.CreateRoot("Label"), {0, 600}, {800, 160});
            label->AddComponent<Label>(Color::White())->text = "Window";
        });
        engine.scenes().LoadSceneNow("Window");
        engine.Tick();
        engine.RequestScreenshot(path);
        engine.Tick();
    }
    platform.reset();
    // _Exit: the X and GL client libraries keep allocations until exit, which a leak checker
    // would report against this test.
    std::FILE* written = std::fopen(path.c_str(), "rb");
    if (written == nullptr) std::_Exit(4);
    std::fclose(written);
    std::_Exit(0);
}

}  // namespace

// The one test of the real window; the test script runs the suite under a virtual X server.
TEST(SdlPlatform, OpensAWindowRendersATreeAndSavesAScreenshot) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') GTEST_SKIP() << "no DISPLAY: run under xvfb-run";
    const testing_support::TempDataFolder folder;
    const std::string path = folder.path() + "/sdl_window.png";
    EXPECT_EXIT(RunWindow(path), testing::ExitedWithCode(0), "");

    Image image;
    ASSERT_TRUE(LoadPng(path, image));
    EXPECT_EQ(image.width, 540);
    EXPECT_EQ(image.height, 960);
    EXPECT_PRED2(Near, image.At(270, 480), 0x20c040u);
    EXPECT_PRED2(Near, image.At(10, 10), 0x000000u);
    const BrightBox text = FindBright([&](int x, int y) { return image.At(x, y); }, 0, 100, 540, 240);
    EXPECT_GT(text.count, 100);
}
