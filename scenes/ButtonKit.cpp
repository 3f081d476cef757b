/*
 * Builds buttons as a node with an invisible touch area, two face pictures and a label or icon on
 * top. Button does the shared part: it sizes the node, adds the faces and gives their images to
 * the CommonButton. The text and icon variants then add their content as a later child, so it
 * stays visible over whichever face is shown.
 */
#include "scenes/ButtonKit.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "game/shell/CommonButton.h"
#include "scenes/SceneKit.h"
#include "scenes/art/Art.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Node;

constexpr float PRESSED_SHADE = 0.22f;  // how far the pressed face darkens towards black
constexpr float ICON_SHARE = 0.62f;     // an icon's size against its round button

// Draws one face at the button's current size, so the size has to be set on the button before this
// runs.
Node* Face(Node* button, const std::string& name, const ButtonStyle& style, bool pressed) {
    const engine::Vec2 size = button->sizeDelta();
    const int w = static_cast<int>(size.x);
    const int h = static_cast<int>(size.y);
    // With no radius given, a button 120 high gets 60, which makes its ends half circles.
    const float radius = style.radius > 0 ? style.radius : size.y / 2;
    const Color black(0, 0, 0, 1);
    // Fill and border darken by the same share: a channel of 1.0 drops to 0.78.
    const Color fill = pressed ? engine::Lerp(style.fill, black, PRESSED_SHADE) : style.fill;
    const Color border = pressed ? engine::Lerp(style.border, black, PRESSED_SHADE) : style.border;
    Node* face =
        AddRect(button, name, size, {}, Color::White(),
                art::RoundedRect(w, h, static_cast<int>(radius), fill, border, static_cast<int>(style.borderWidth)));
    // Touches must reach the button's own Graphic, so neither face may take them.
    face->GetComponent<engine::Image>()->raycastTarget = false;
    return face;
}

}  // namespace

ButtonFaces AddButtonFaces(Node* button, const ButtonStyle& style) {
    // The touch area: the button's whole rectangle, whichever face shows.
    button->AddComponent<engine::Graphic>();
    ButtonFaces faces;
    faces.normal = Face(button, "NormalImage", style, false);
    faces.clicked = Face(button, "ClickedImage", style, true);
    faces.clicked->SetActive(false);
    return faces;
}

namespace {

tenfold::CommonButton* Button(Node* parent, const std::string& name, engine::Vec2 size, engine::Vec3 position,
                              const ButtonStyle& style) {
    Node* node = parent->CreateChild(name);
    // Has to come before AddButtonFaces, which reads the size back from the node.
    node->SetSizeDelta(size);
    node->SetLocalPosition(position);
    const ButtonFaces faces = AddButtonFaces(node, style);
    auto* button = node->AddComponent<tenfold::CommonButton>();
    button->normalImage = faces.normal->GetComponent<engine::Image>();
    button->clickedImage = faces.clicked->GetComponent<engine::Image>();
    return button;
}

}  // namespace

tenfold::CommonButton* AddTextButton(Node* parent, const std::string& name, const std::string& text, engine::Vec2 size,
                                     engine::Vec3 position, const ButtonStyle& style, float fontSize) {
    tenfold::CommonButton* button = Button(parent, name, size, position, style);
    // The side margin grows with the height but never falls below two border widths. A 400 x 120
    // button with a border of 6 has a margin of max(12, 30) = 30 and leaves 340 for the text.
    const float inset = std::max(style.borderWidth * 2, size.y / 4);
    AddLabel(button->node(), "Label", text, fontSize, {}, art::Palette::TEXT_LIGHT, true, size.x - inset * 2);
    return button;
}

tenfold::CommonButton* AddIconButton(Node* parent, const std::string& name, std::string_view icon, float diameter,
                                     engine::Vec3 position) {
    // Radius 0 on a square button means half the diameter, so the pill shape becomes a circle.
    const ButtonStyle style{art::Palette::PANEL, art::Palette::PANEL_BORDER, 0, 5};
    tenfold::CommonButton* button = Button(parent, name, {diameter, diameter}, position, style);
    // The icon sprite is drawn with a quarter more pixels than its size in units: a diameter of
    // 100 gives a side of 62 and a sprite of 77 pixels.
    const float side = diameter * ICON_SHARE;
    Node* picture = AddRect(button->node(), "Icon", {side, side}, {}, Color::White(),
                            art::Icon(icon, static_cast<int>(side * 1.25f)));
    picture->GetComponent<engine::Image>()->raycastTarget = false;
    return button;
}

}  // namespace scenes
