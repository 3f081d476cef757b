#include "scenes/LoadingSceneBuilder.h"

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "scenes/SceneKit.h"
#include "scenes/art/Art.h"

namespace scenes {
namespace {
constexpr float kBarWidth = 640;
constexpr float kBarHeight = 36;
constexpr float kBarY = -420;
constexpr float kLoadSeconds = 5;
}  // namespace

// The splash: the game's name and a loading bar.
void BuildLoadingScene(engine::Scene& scene) {
    engine::Node* canvas = AddCanvas(scene.CreateRoot("Splash"));
    SetScreenBackground(art::Palette::kBackground);
    AddLabel(canvas, "Title", "TENFOLD", 150, {0, 180, 0}, art::Palette::kTextLight, true);
    AddLabel(canvas, "Subtitle", "a 10 x 10 block puzzle", 52, {0, 40, 0}, art::Palette::kTextMuted);
    AddRect(canvas, "BarTrack", {kBarWidth + 12, kBarHeight + 12}, {0, kBarY, 0}, art::Palette::kPanelDark);
    auto* fill = AddRect(canvas, "BarFill", {kBarWidth, kBarHeight}, {0, kBarY, 0}, art::Palette::kGold)
                     ->GetComponent<engine::Image>();
    fill->fillAmount = 0;
    engine::Tweens::FloatTo(fill, [fill] { return fill->fillAmount; }, [fill](float v) { fill->fillAmount = v; }, 1.f,
                            kLoadSeconds)
        .SetEase(engine::Ease::Linear);
}

}  // namespace scenes
