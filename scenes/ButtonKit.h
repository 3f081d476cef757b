#pragma once
// Builds the controls of the button kit (game/shell) with the game's look: a rounded, bordered
// face in two looks (normal, and a darker pressed one the controls swap to while held), a touch
// area over the whole face, and an icon or a label on top. Positions and sizes in canvas units.
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace engine {
class Node;
}

namespace tenfold {
class CommonButton;
}  // namespace tenfold

namespace scenes {

struct ButtonStyle {
    engine::Color fill;
    engine::Color border;
    float radius = 0;  // 0: a pill (half the height)
    float borderWidth = 6;
};

// The two faces of a button under `button`, whose size they take; returns the normal one's node
// and sets `clicked` to the pressed one (hidden). Content added to `button` afterwards draws over
// both.
struct ButtonFaces {
    engine::Node* normal = nullptr;
    engine::Node* clicked = nullptr;
};
ButtonFaces AddButtonFaces(engine::Node* button, const ButtonStyle& style);

// A CommonButton with a text label.
tenfold::CommonButton* AddTextButton(engine::Node* parent, const std::string& name, const std::string& text,
                                     engine::Vec2 size, engine::Vec3 position, const ButtonStyle& style,
                                     float fontSize);
// A round CommonButton showing one of our icons (art::Icon names).
tenfold::CommonButton* AddIconButton(engine::Node* parent, const std::string& name, std::string_view icon,
                                     float diameter, engine::Vec3 position);

}  // namespace scenes
