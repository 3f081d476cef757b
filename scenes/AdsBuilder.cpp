#include "scenes/AdsBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Viewport.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/ads/OpenAdLoadingManager.h"
#include "game/ads/TriggerAdsController.h"
#include "scenes/SceneKit.h"
#include "scenes/art/Art.h"
#include "scenes/art/Distance.h"
#include "scenes/art/PixelCanvas.h"

namespace scenes {
namespace {

using art::Palette;
using engine::Color;
using engine::Node;
using engine::Vec2;

constexpr float PI = 3.14159265f;
constexpr Vec2 FULL_CANVAS{engine::Viewport::CANVAS_WIDTH, engine::Viewport::CANVAS_HEIGHT};
// Darker than the popups' dimming: behind the overlays the game stands still.
constexpr Color DIM = Color::Hex(0x060a22, 0.86f);

// A ring whose arc fades from gold at its head to clear at its tail, a quarter turn short of
// closing: turned steadily, it reads as "working".
engine::SpritePtr MakeSpinner(int px) {
    const float n = static_cast<float>(px);
    const art::Point centre{n / 2, n / 2};
    const float radius = n * 0.38f;
    const float stroke = n * 0.12f;
    art::PixelCanvas canvas(px, px);
    // The faint full track first, then the fading arc over it.
    canvas.Paint([&](float x, float y) {
        const float d = std::abs(std::hypot(x - centre.x, y - centre.y) - radius) - stroke / 2;
        return Palette::PANEL_BORDER.WithAlpha(art::Coverage(d));
    });
    canvas.Paint([&](float x, float y) {
        const float d = std::abs(std::hypot(x - centre.x, y - centre.y) - radius) - stroke / 2;
        // 0 at the head (top), growing anticlockwise; the sprite turns clockwise.
        float along = std::atan2(x - centre.x, centre.y - y);
        if (along < 0) along += 2 * PI;
        along = 2 * PI - along;
        const float t = std::clamp(1 - along / (1.5f * PI), 0.f, 1.f);
        return engine::Lerp(Palette::GOLD_DARK, Palette::GOLD_LIGHT, t).WithAlpha(art::Coverage(d) * t);
    });
    return canvas.ToSprite();
}

// The dimming behind an overlay; it takes every touch, so nothing behind it is pressed.
void AddDim(Node* parent) { AddRect(parent, "Dim", FULL_CANVAS, {}, DIM); }

Node* Panel(Node* parent, Vec2 size) {
    const int w = static_cast<int>(size.x);
    const int h = static_cast<int>(size.y);
    return AddPicture(parent, "Panel", size, {}, art::RoundedRect(w, h, 36, Palette::PANEL, Palette::PANEL_BORDER, 5))
        ->node();
}

// The overlay shown for a second before an interstitial or a rewarded video.
std::unique_ptr<Node> MakeLoadingOverlay() {
    auto overlay = Node::Create("LoadingAds");
    overlay->SetSizeDelta(FULL_CANVAS);
    AddDim(overlay.get());
    Node* panel = Panel(overlay.get(), AdsLayout::LOADING_PANEL_SIZE);
    const float spinnerSize = AdsLayout::LOADING_SPINNER_SIZE;
    Node* spinner = AddPicture(panel, "Spinner", {spinnerSize, spinnerSize}, AdsLayout::LOADING_SPINNER_POSITION,
                               MakeSpinner(static_cast<int>(spinnerSize)))
                        ->node();
    engine::Tweens::Rotate(spinner, -360, AdsLayout::LOADING_SPIN_SECONDS)
        .SetRelative()
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1);
    AddLabel(panel, "Label", "Loading ad", 52, AdsLayout::LOADING_LABEL_POSITION, Palette::TEXT_LIGHT, true, 400);
    return overlay;
}

}  // namespace

AdsNodes BuildAds(Node* canvas) {
    AdsNodes nodes;
    engine::Scene* scene = canvas != nullptr ? canvas->scene() : nullptr;
    if (scene == nullptr) return nodes;
    Node* root = scene->CreateRoot("Ads");
    root->SetSortingOrder(AdsLayout::ADS_ROOT_ORDER);
    Node* adsCanvas = AddCanvas(root);
    Node* facade = adsCanvas->CreateChild("AdsManager");
    facade->SetSizeDelta(FULL_CANVAS);
    nodes.adsManager = facade->AddComponent<tenfold::AdsManager>();
    nodes.adsManager->loadingObj = &MakeLoadingOverlay;
    nodes.triggerAds = root->CreateChild("TriggerAdsController")->AddComponent<tenfold::TriggerAdsController>();
    return nodes;
}

ResumeOverlayNodes BuildResumeOverlay(engine::Scene& scene) {
    ResumeOverlayNodes nodes;
    Node* root = scene.CreateRoot("OpenAdLoading");
    root->SetSortingOrder(AdsLayout::RESUME_OVERLAY_ORDER);
    Node* canvas = AddCanvas(root);

    Node* popup = canvas->CreateChild("OpenAdLoadingPopup");
    popup->SetSizeDelta(FULL_CANVAS);
    AddDim(popup);
    Node* panel = Panel(popup, AdsLayout::RESUME_PANEL_SIZE);
    AddLabel(panel, "Title", "Welcome back", 60, AdsLayout::RESUME_TITLE_POSITION, Palette::TEXT_LIGHT, true, 640);
    Node* percent =
        AddLabel(panel, "Percent", "0%", 84, AdsLayout::RESUME_PERCENT_POSITION, Palette::GOLD_LIGHT, true, 300);

    const Vec2 barSize = AdsLayout::RESUME_BAR_SIZE;
    const int w = static_cast<int>(barSize.x);
    const int h = static_cast<int>(barSize.y);
    Node* track = AddPicture(panel, "Bar", barSize, AdsLayout::RESUME_BAR_POSITION,
                             art::RoundedRect(w, h, h / 2, Palette::PANEL_DARK, Palette::PANEL_BORDER, 3))
                      ->node();
    engine::Image* fill = AddPicture(track, "Fill", {barSize.x - 10, barSize.y - 10}, {},
                                     art::RoundedRect(w - 10, h - 10, (h - 10) / 2, Palette::GOLD));
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    auto* slider = track->AddComponent<engine::Slider>();
    slider->interactable = false;
    slider->fillRect = fill->node();
    slider->SetValue(0);
    AddLabel(panel, "Caption", "Your game goes on in a moment", 40, AdsLayout::RESUME_CAPTION_POSITION,
             Palette::TEXT_MUTED, false, 640);
    popup->SetActive(false);

    // A child of the root (its parent object, which it keeps alive across scenes) beside the
    // canvas, so the overlay can be hidden without stopping the countdown's routines.
    auto* manager = root->CreateChild("Manager")->AddComponent<tenfold::OpenAdLoadingManager>();
    manager->openAdLoadingPopup = popup;
    manager->processText = percent->GetComponent<engine::Text>();
    manager->processSlider = slider;
    nodes = {manager, popup, manager->processText.get(), slider};
    return nodes;
}

}  // namespace scenes
