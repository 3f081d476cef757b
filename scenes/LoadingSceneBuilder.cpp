/*
 * Draws the splash screen and starts a tween that fills its bar. The bar follows the clock, not
 * real loading progress: nothing here reads a load state or switches the scene.
 */
#include "scenes/LoadingSceneBuilder.h"

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "scenes/SceneKit.h"
#include "scenes/art/Art.h"

namespace scenes {
namespace {
constexpr float BAR_WIDTH = 640;
constexpr float BAR_HEIGHT = 36;
constexpr float BAR_Y = -420;
constexpr float LOAD_SECONDS = 5;
}  // namespace

// The splash: the game's name and a loading bar.
void BuildLoadingScene(engine::Scene& scene) {
    engine::Node* canvas = AddCanvas(scene.CreateRoot("Splash"));
    SetScreenBackground(art::Palette::BACKGROUND);
    AddLabel(canvas, "Title", "TENFOLD", 150, {0, 180, 0}, art::Palette::TEXT_LIGHT, true);
    AddLabel(canvas, "Subtitle", "a 10 x 10 block puzzle", 52, {0, 40, 0}, art::Palette::TEXT_MUTED);
    // The track is 12 units larger both ways, 652 by 48, which leaves a 6-unit rim round the fill.
    AddRect(canvas, "BarTrack", {BAR_WIDTH + 12, BAR_HEIGHT + 12}, {0, BAR_Y, 0}, art::Palette::PANEL_DARK);
    auto* fill = AddRect(canvas, "BarFill", {BAR_WIDTH, BAR_HEIGHT}, {0, BAR_Y, 0}, art::Palette::GOLD)
                     ->GetComponent<engine::Image>();
    fill->fillAmount = 0;
    // Linear easing ties the fill to time: 0.5 after 2.5 of the 5 seconds.
    engine::Tweens::FloatTo(
        fill, [fill] { return fill->fillAmount; }, [fill](float v) { fill->fillAmount = v; }, 1.f, LOAD_SECONDS)
        .SetEase(engine::Ease::Linear);
}

}  // namespace scenes
