#include "scenes/TutorialBuilder.h"

#include <string>

#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/TutorialController.h"
#include "scenes/SceneKit.h"
#include "scenes/art/Art.h"

namespace scenes {
namespace {

using art::Palette;
using engine::Color;
using engine::Node;
using engine::Vec2;
using engine::Vec3;

constexpr const char* LETS_START_TEXT = "You're ready. Let's play!";
constexpr float LETS_START_FONT = 68;
// The fingertip of the hand icon, in its 128-unit drawing: x 52, y 8 from the top left.
constexpr Vec2 FINGERTIP_IN_ICON{52.f / 128, 8.f / 128};

Node* BuildHand(Node* parent) {
    Node* hand = parent->CreateChild("Hand");
    const float s = TutorialLayout::HAND_SIZE;
    // The icon points up; mirrored top to bottom it reaches down from above, so it stays on
    // screen over the controls along the bottom edge. Centre of the picture from the fingertip:
    const Vec3 picture{(0.5f - FINGERTIP_IN_ICON.x) * s, (0.5f - FINGERTIP_IN_ICON.y) * s, 0};
    // A dark halo keeps the white hand readable over light blocks as well as over the board.
    AddPicture(hand, "Shadow", {s * 1.35f, s * 1.35f}, picture + Vec3{6, -8, 0},
               art::Glow(128, Palette::BACKGROUND_DEEP.WithAlpha(0.7f)));
    // A soft ring where the finger touches.
    AddPicture(hand, "Touch", {s * 0.45f, s * 0.45f}, {}, art::Glow(64, Palette::GOLD_LIGHT.WithAlpha(0.8f)));
    AddPicture(hand, "Picture", {s, s}, picture, art::Icon("hand", static_cast<int>(s)))
        ->node()
        ->SetLocalScale({1, -1, 1});
    hand->SetActive(false);
    return hand;
}

Node* BuildLetsStart(Node* parent) {
    Node* message = parent->CreateChild("LetsStart");
    message->SetLocalPosition(TutorialLayout::LETS_START_POSITION);
    const Vec2 panel = TutorialLayout::LETS_START_PANEL;
    message->SetSizeDelta(panel);
    AddPicture(message, "Panel", panel, {},
               art::RoundedRect(static_cast<int>(panel.x / 2), static_cast<int>(panel.y / 2), 36, Palette::PANEL,
                                Palette::GOLD, 5));
    Node* label = message->CreateChild("Text");
    label->SetSizeDelta({panel.x - 80, panel.y - 60});
    engine::TextStyle style;
    style.fontSize = LETS_START_FONT;
    style.bold = true;
    style.shrinkToFit = true;
    label->AddComponent<engine::Text>(LETS_START_TEXT, style, Palette::TEXT_LIGHT)->raycastTarget = false;
    // Fades in when shown.
    message->SetOpacity(0);
    message->SetActive(false);
    return message;
}

}  // namespace

tenfold::TutorialController* BuildTutorial(Node* canvas) {
    Node* root = canvas->CreateChild("Tutorial");
    auto* controller = root->AddComponent<tenfold::TutorialController>();
    controller->letsStart = BuildLetsStart(root);
    controller->hand = BuildHand(root);
    return controller;
}

}  // namespace scenes
