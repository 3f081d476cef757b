/*
 * Assembles the home screen's key case in one pass and leaves behind nodes and wired components.
 * The case button comes first, then the key bar, then the opening, because siblings created later
 * draw over earlier ones. Pointers join the three: the bar's handler gets the case button, the
 * opening starts from the button's node, and the button receives the opening's controller at the
 * very end, once it exists.
 */
#include "scenes/HomeProgressBuilder.h"

#include <string>

#include "engine/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/progression/HomeCaseButton.h"
#include "game/progression/HomeCaseController.h"
#include "game/progression/HomeProgressHandler.h"
#include "scenes/ProgressBuilder.h"
#include "scenes/SceneKit.h"
#include "scenes/art/Art.h"

namespace scenes {
namespace {

using art::Palette;
using engine::Node;
using engine::Vec2;

// Makes a picture that lets touches through: with raycastTarget off, a press reaches the Graphic
// on the button's own node instead of the art over it.
engine::Image* Decoration(Node* parent, const std::string& name, Vec2 size, engine::Vec3 position,
                          engine::SpritePtr sprite) {
    Node* node = AddRect(parent, name, size, position, engine::Color::White(), std::move(sprite));
    auto* image = node->GetComponent<engine::Image>();
    image->raycastTarget = false;
    return image;
}

}  // namespace

void BuildHomeKeyCase(engine::Node* canvas) {
    const Vec2 size = HomeProgressLayout::CASE_BUTTON_SIZE;
    Node* button = canvas->CreateChild("HomeCaseButton");
    button->SetLocalPosition(HomeProgressLayout::CASE_BUTTON);
    button->SetSizeDelta(size);
    // Both glows are created before the case picture, so they lie behind it. For the 150-unit
    // button they measure 285 and 187.5 units, and both start hidden.
    Node* lightBack = AddRays(button, "LightBack", size.x * 1.9f);
    Node* lightFront = Decoration(button, "LightFront", size * 1.25f, {}, art::Glow(128, Palette::GOLD_LIGHT))->node();
    lightFront->SetActive(false);
    button->AddComponent<engine::Graphic>();  // the touch area: the whole case
    Decoration(button, "Case", size, {}, art::Icon("chest", 192));
    auto* caseButton = button->AddComponent<tenfold::HomeCaseButton>();
    caseButton->lightBack = lightBack;
    caseButton->lightFront = lightFront;

    const Vec2 barSize = HomeProgressLayout::BAR_SIZE;
    Node* bar = canvas->CreateChild("HomeKeyProgress");
    bar->SetLocalPosition(HomeProgressLayout::BAR);
    bar->SetSizeDelta(barSize);
    const int w = static_cast<int>(barSize.x), h = static_cast<int>(barSize.y);
    Decoration(bar, "Track", barSize, {}, art::RoundedRect(w, h, h / 2, Palette::PANEL_DARK, Palette::PANEL_BORDER, 3));
    // The fill sits 4 units inside the track on each side: 412 by 32 with radius 16 in a 420 by 40
    // bar.
    engine::Image* fill = Decoration(bar, "Fill", {barSize.x - 8, barSize.y - 8}, {},
                                     art::RoundedRect(w - 8, h - 8, (h - 8) / 2, Palette::GOLD));
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillAmount = 0;
    // Centred 6 units beyond the bar's left end, at x -216, so the key straddles the edge.
    Decoration(bar, "Key", {56, 56}, {-barSize.x / 2 - 6, 0, 0}, art::Icon("key", 96));
    // Below the bar: light text reads on the screen's blue, whatever the fill behind would be.
    Node* label =
        AddLabel(bar, "NumberKeys", "0/20", HomeProgressLayout::KEYS_FONT,
                 {0, -barSize.y / 2 - HomeProgressLayout::KEYS_FONT * 0.8f, 0}, Palette::TEXT_LIGHT, true, barSize.x);
    auto* slider = bar->AddComponent<engine::Slider>();
    // Makes the slider a display: the player cannot drag it.
    slider->interactable = false;
    slider->fillRect = fill->node();
    auto* handler = bar->AddComponent<tenfold::HomeProgressHandler>();
    handler->numberKeys = label->GetComponent<engine::Text>();
    handler->homeCaseButton = caseButton;

    // Last: the opening plays over everything else on the screen.
    Node* opening = canvas->CreateChild("HomeCaseController");
    auto* controller = opening->AddComponent<tenfold::HomeCaseController>();
    controller->caseStartPosition = button;
    controller->centerPosition = HomeProgressLayout::OPENING_CENTER;
    controller->dim = DimPrefab();
    controller->chest = ChestOpeningPrefab();
    controller->rotateObject = CaseRewardPrefab();
    caseButton->homeCaseController = controller;
}

}  // namespace scenes
