// The overlays as drawn: each card, the video half-way and the banner, shot headless (kept in
// TENFOLD_SCREENSHOT_DIR when it is set) and checked at a few points.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "AdNetworkTestFixture.h"
#include "adnet/BannerStrip.h"
#include "common/RenderTestSupport.h"
#include "common/TempDataFolder.h"
#include "engine/ui/Image.h"

namespace {

// Adds a real draw to the shared ad fixture, so a test can compare pixels as well as nodes. SetUp
// paints the "Beneath" node and turns rendering on; Shoot then advances one frame and saves it,
// and PixelAt reads that drawn frame without advancing it.
struct AdOverlayLookTest : adnet_test::AdNetworkTest {
    testing_support::TempDataFolder data{testing_support::TempDataFolder::InCurrentContext{}};
    std::string shots;

    void SetUp() override {
        AdNetworkTest::SetUp();
        const char* dir = std::getenv("TENFOLD_SCREENSHOT_DIR");
        // An unset variable gives a null pointer, so the shots then go to the temporary folder.
        shots = dir != nullptr ? dir : data.path();
        std::filesystem::create_directories(shots);
        // The game beneath: a mid-blue field, so every overlay shows against it.
        canvas->FindDescendant("Beneath")->AddComponent<engine::Image>(nullptr, engine::Color::Hex(0x3050c0));
        std::string error;
        // A fatal failure here makes gtest skip the test body, so no pixel is read without a
        // renderer.
        ASSERT_TRUE(platform.EnableRendering(error)) << error;
    }

    // Draws the frame, keeps it and returns the colour (0xRRGGBB) at a canvas point.
    unsigned Shoot(const std::string& name, engine::Vec2 canvasPoint) {
        const std::string path = shots + "/" + name + ".png";
        // The request comes before the tick because the picture is taken of the frame that this
        // tick draws.
        engine.RequestScreenshot(path);
        engine.Tick();
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
        return PixelAt(canvasPoint);
    }
    unsigned PixelAt(engine::Vec2 canvasPoint) const {
        const engine::Vec2 p = engine.viewport().CanvasToScreen(canvasPoint);
        return platform.PixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
    }
};

// Walks through the overlays in one run, closing each card before the next show, because a show is
// refused while another card is up.
TEST_F(AdOverlayLookTest, CardsVideoAndBannerDrawOverTheGame) {
    platform.SetScreenSize({1080, 1920});
    auto& n = Make();
    n.Initialize();
    n.ShowBanner(adnet::BannerPosition::Bottom, adnet::BannerType::Ordinary);
    Seconds(0.5);
    const unsigned game = Shoot("ad_banner", {0, 0});
    EXPECT_EQ(game, 0x3050c0u);
    // PixelAt reads the frame Shoot has just drawn, so these points and the shot agree. Expecting
    // strip colour at -816 and game colour at -806 pins the top edge to within ten canvas units.
    EXPECT_PRED2(render_test::Near, PixelAt({-300, -955}), 0xf7f3e8u) << "the strip reaches the bottom edge";
    EXPECT_PRED2(render_test::Near, PixelAt({300, -816}), 0xf7f3e8u) << "and its top";
    EXPECT_EQ(PixelAt({300, -806}), game) << "nothing above the strip";

    n.ShowInterstitial(nullptr);
    const unsigned early = Shoot("ad_interstitial_countdown", {0, 0});
    EXPECT_NE(early, game);
    // The close button appears only after the two-second delay, and TapNode below needs it.
    Seconds(2);
    Shoot("ad_interstitial", {0, 0});
    TapNode("AdCloseButton");
    Seconds(0.5);
    n.ShowAppOpenAd(nullptr);
    Seconds(2);
    Shoot("ad_app_open", {0, 0});
    TapNode("AdCloseButton");

    n.ShowRewardedVideo(nullptr);
    // Half of the five-second video: the left end of the bar should be filled and the right end,
    // 800 units further on, should not.
    Seconds(2.5);
    const engine::Vec2 barStart = Find("RewardedProgressBar")->position().xy() - engine::Vec2{400, 0};
    const engine::Vec2 barEnd = Find("RewardedProgressBar")->position().xy() + engine::Vec2{400, 0};
    Shoot("ad_rewarded_half", {0, 0});
    EXPECT_PRED2(render_test::Near, PixelAt(barStart), 0xffc53du) << "the watched half of the bar";
    EXPECT_FALSE(render_test::Near(PixelAt(barEnd), 0xffc53du)) << "the half still to come";
}

}  // namespace
