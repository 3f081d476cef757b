#pragma once
// Builds the rotation part of the game screen around the board and tray of BuildBoard: the
// rotate button with its charge badge, a spinning icon over each piece slot, and the "-1" that
// flies off the badge when a turned piece lands. Call it right after BuildBoard, with the same
// parent (the game canvas).
//
// Draw order: the button goes just before the tray, so a held piece draws over it; the slot icons
// are the tray's last children, over the resting pieces (a lifted piece moves above them); the
// cost text goes last so it flies over the tray.
//
// The button ("RotateButton", a child of the parent) sits in the bottom-left corner under the
// tray, where a thumb rests, clear of the tray panel and the hold frame. Its whole pill is the
// touch area.
#include <array>

#include "engine/Math.h"
#include "scenes/GameLayout.h"

namespace engine {
class Node;
}

namespace tenfold {
class RotateHandler;
class RotateRemoveKey;
class ShapeRotateIcon;
}  // namespace tenfold

namespace scenes {

struct BoardNodes;

struct RotationLayout {
    // The button, in the parent's space (canvas units, y up), and its pill.
    static constexpr engine::Vec2 BUTTON_POSITION = GameLayout::ROTATE_BUTTON;
    static constexpr engine::Vec2 BUTTON_SIZE{200, 80};
    // Inside the pill: the rotate icon on the left, the charge badge on the right.
    static constexpr engine::Vec2 BUTTON_ICON_POSITION{-50, 0};
    static constexpr float BUTTON_ICON_SIZE = 70;
    static constexpr engine::Vec2 BADGE_POSITION{54, 0};
    static constexpr float BADGE_SIZE = 66;
    static constexpr float BADGE_FONT = 42;
    // The spinning icon of each slot: this far from the slot's home (tray space), towards the
    // top-right corner of the slot, over the corner of the piece.
    static constexpr engine::Vec2 SLOT_ICON_OFFSET{92, 86};
    static constexpr float SLOT_ICON_SIZE = 74;
    // The cost text: from the badge up past the tray's lower edge (parent space).
    static constexpr engine::Vec2 COST_FIRST{BUTTON_POSITION.x + BADGE_POSITION.x, BUTTON_POSITION.y + 20};
    static constexpr engine::Vec2 COST_LAST{COST_FIRST.x, COST_FIRST.y + 150};
    static constexpr float COST_FONT = 60;
};

struct RotationNodes {
    engine::Node* button = nullptr;  // "RotateButton"
    tenfold::RotateHandler* rotateHandler = nullptr;
    tenfold::ShapeRotateIcon* shapeRotateIcon = nullptr;
    std::array<engine::Node*, 4> slotIcons{};  // "RotateIcon1".."RotateIcon3", "RotateIconSaved"
    tenfold::RotateRemoveKey* rotateRemoveKey = nullptr;
};

RotationNodes BuildRotation(engine::Node* parent, const BoardNodes& board);

}  // namespace scenes
