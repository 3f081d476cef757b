// The ads overlays in the real scenes: the resume overlay at 20% over the game and the loading
// overlay before a full-screen ad, as drawn, and the touches they take from the game behind.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Random.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/ads/OpenAdLoadingManager.h"
#include "game/ads/TriggerAdsController.h"
#include "scenes/AdsBuilder.h"
#include "scenes/SceneRegistry.h"
#include "scenes/art/Art.h"
#include "tests/game/ads/AdsTestSupport.h"

namespace tenfold {
namespace {

using scenes::art::Palette;

// Compares a picture's colour with a palette colour, the base of the drawing checks for whole
// scenes run on a headless platform with a virtual clock and a fake ad network. SetUp installs the
// process-wide pieces (assets path, clock, random seed, network) before the engine is built, and
// TearDown takes the engine down before clearing them. A test opens a scene, moves time on in
// ticks, then looks at the result in two ways: colours read back from the drawn frame and raycasts
// that show who would get a touch. Colours can be read only after EnableRendering has succeeded.
bool Near(unsigned rgb, engine::Color expected) {
    const auto channel = [](float v) { return static_cast<int>(v * 255 + 0.5f); };
    const int got[] = {static_cast<int>((rgb >> 16) & 0xff), static_cast<int>((rgb >> 8) & 0xff),
                       static_cast<int>(rgb & 0xff)};
    const int want[] = {channel(expected.r), channel(expected.g), channel(expected.b)};
    for (int i = 0; i < 3; ++i) {
        // Each channel may be off by up to 24 of 255, so blending passes; one channel further off
        // is enough to fail.
        if (std::abs(got[i] - want[i]) > 24) return false;
    }
    return true;
}

// The engine is built on a reference to the platform, so the platform is declared first and
// outlives it. The log capture lasts for the whole test, so its counts add up over all the scenes
// opened.
struct AdsBuilderTest : ::testing::Test {
    testing_support::TempDataFolder data{testing_support::QUIET};
    engine::VirtualWallClock clock{testing::AdsFixture::START_MS};
    engine::HeadlessPlatform platform;
    std::shared_ptr<testing::FakeAdNetwork> network = std::make_shared<testing::FakeAdNetwork>();
    std::unique_ptr<engine::Engine> engine;
    engine::LogCapture log;
    std::string shots;

    void SetUp() override {
        engine::Application::SetAssetsPath(std::string(TENFOLD_SOURCE_DIR) + "/assets");
        engine::WallClock::Install(&clock);
        // A fixed seed makes random choices repeat from run to run.
        engine::Random::Seed(7);
        adnet::AdNetwork::Install(network);
        AdsRules::ResetStamps();
        // This is static and would otherwise carry one test's game into the next; TearDown clears
        // it again for the same reason.
        GameManager::CurrentGameData.reset();
        engine = std::make_unique<engine::Engine>(platform);
        scenes::RegisterScenes(engine->scenes());
        const char* dir = std::getenv("TENFOLD_SCREENSHOT_DIR");
        shots = dir != nullptr ? dir : data.path();
        std::filesystem::create_directories(shots);
    }
    void TearDown() override {
        engine.reset();
        adnet::AdNetwork::Install(nullptr);
        AdsRules::ResetStamps();
        GameEvents::ClearAll();
        GameManager::CurrentGameData.reset();
    }
    void Seconds(double s) {
        // Time passes at 60 ticks a second. Adding 0.5 rounds to the nearest tick, so 2.05 s gives
        // 123 ticks even if the product lands just under 123.
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) engine->Tick();
    }
    void Open(const std::string& scene) {
        // The scene is loaded at once, then gets 60 ticks to start up, so a test's own timing
        // begins one second into the scene.
        engine->scenes().LoadSceneNow(scene);
        Seconds(1);
    }
    // Draws a frame into a picture and returns the colour at a canvas point.
    unsigned Shoot(const std::string& name, engine::Vec2 canvasPoint) {
        const std::string path = shots + "/" + name + ".png";
        // The request is served by the next tick, so it has to come first; the file is expected as
        // soon as that tick returns. Each shot therefore moves the scene on by one tick.
        engine->RequestScreenshot(path);
        engine->Tick();
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
        return PixelAt(canvasPoint);
    }
    unsigned PixelAt(engine::Vec2 canvasPoint) const {
        // Reads the last frame drawn without ticking, so several points can be compared within one
        // picture.
        const engine::Vec2 p = engine->viewport().CanvasToScreen(canvasPoint);
        return platform.PixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // Whether a press at this canvas point lands on something under the named ancestor.
    bool TouchGoesTo(engine::Vec2 canvasPoint, std::string_view ancestor) const {
        // Starts at the node the raycast hits and climbs through its parents. With no hit the loop
        // never runs and the answer is false.
        for (engine::Node* n = engine->eventSystem().RaycastWorld(canvasPoint); n != nullptr; n = n->parent()) {
            if (n->name() == ancestor) return true;
        }
        return false;
    }
};

TEST_F(AdsBuilderTest, TheResumeOverlayAtTwentyPercentCoversTheGameAndTakesItsTouches) {
    std::string error;
    ASSERT_TRUE(platform.EnableRendering(error)) << error;
    Open("Game");
    clock.Advance(2000);
    network->NotifyAppState(adnet::AppState::Foreground);
    // 123 ticks, three past the two-second mark, so the 20% is not read on the very tick where it
    // is due.
    Seconds(2.05);
    ASSERT_EQ(OpenAdLoadingManager::instance->processText->text, "20%");

    const engine::Vec2 bar{scenes::AdsLayout::RESUME_BAR_POSITION.x, scenes::AdsLayout::RESUME_BAR_POSITION.y};
    // The layout gives the bar's centre, so its left edge is half a width back. The probes at 12%
    // and 30% of the width fall on either side of a 20% fill, clear of its edge.
    const float barLeft = bar.x - scenes::AdsLayout::RESUME_BAR_SIZE.x / 2;
    const float barWidth = scenes::AdsLayout::RESUME_BAR_SIZE.x;
    EXPECT_PRED2(Near, Shoot("resume_overlay_20", {barLeft + barWidth * 0.12f, bar.y}), Palette::GOLD);
    EXPECT_PRED2(Near, PixelAt({barLeft + barWidth * 0.3f, bar.y}), Palette::PANEL_DARK) << "80% still to fill";
    for (engine::Vec2 p : {engine::Vec2{0, 40}, engine::Vec2{-400, -760}, engine::Vec2{0, 860}}) {
        EXPECT_TRUE(TouchGoesTo(p, "OpenAdLoading")) << "board, bottom row and top bar: " << p.x << ", " << p.y;
    }
    Seconds(4);
    EXPECT_FALSE(TouchGoesTo({0, 40}, "OpenAdLoading")) << "resumed: the game takes touches again";
}

TEST_F(AdsBuilderTest, TheLoadingOverlayCoversTheGameForOneSecondBeforeTheInterstitial) {
    std::string error;
    ASSERT_TRUE(platform.EnableRendering(error)) << error;
    Open("Game");
    network->interstitialReady = true;
    AdsManager::instance->ShowInterstitial();
    Seconds(0.5);
    EXPECT_PRED2(Near, Shoot("loading_ads", {200, 40}), Palette::PANEL) << "the panel beside the spinner";
    EXPECT_TRUE(TouchGoesTo({0, 40}, "Ads"));
    EXPECT_TRUE(TouchGoesTo({-400, -760}, "Ads"));
    // 30 ticks, one for the picture and 33 here make 64, just over the one second after which the
    // ad must have been shown and the overlay gone.
    Seconds(0.55);
    EXPECT_EQ(network->interstitialShows, 1);
    EXPECT_FALSE(TouchGoesTo({0, 40}, "Ads"));
}

TEST_F(AdsBuilderTest, HomeAndGameEachHoldTheFacadeAndOnlyTheGameRunsTheBannerTimer) {
    Open("Home");
    ASSERT_NE(AdsManager::instance, nullptr);
    // Read a second after loading, so this also shows that the hide is not repeated.
    EXPECT_EQ(network->bannerHides, 1) << "the home scene hides the banner";
    Seconds(3);
    EXPECT_EQ(log.Count("TriggerShowBannerInterval Called"), 0);
    Open("Game");
    ASSERT_NE(AdsManager::instance, nullptr);
    // With the second spent in Open this makes two seconds in the game, and exactly one timer call
    // and one banner are expected in that time.
    Seconds(1);
    EXPECT_EQ(log.Count("TriggerShowBannerInterval Called"), 1);
    EXPECT_EQ(network->bannerShows, 1);
}

}  // namespace
}  // namespace tenfold
