#pragma once
// The daily check-in of the home screen: the check-in button with its red dot (bottom left of
// the home canvas) and the popup with the seven day blocks, the close button, the countdown to
// midnight and the pointing hand.
//
// The popup hangs from a root of its own, made after the canvas's root, so it draws above
// everything of the home scene and its dimmed backdrop takes every touch while it shows.
#include "engine/Math.h"

namespace engine {
class Node;
}

namespace scenes {

struct CheckinLayout {
    static constexpr engine::Vec3 BUTTON_POSITION{-380, -650, 0};  // home canvas
    static constexpr engine::Vec2 BUTTON_SIZE{190, 190};
    static constexpr engine::Vec3 RED_DOT_POSITION{70, 70, 0};  // on the button
    static constexpr float RED_DOT_SIZE = 54;

    // Popup space: the popup's origin sits at the canvas centre; blocks sit at the hand's
    // positions (CheckinManager::listHandPosition), one row of three per 284.6 / 272 units.
    static constexpr engine::Vec3 PANEL_POSITION{0, 60, 0};
    static constexpr engine::Vec2 PANEL_SIZE{780, 1160};
    static constexpr engine::Vec2 BLOCK_SIZE{204, 256};
    static constexpr engine::Vec2 WIDE_BLOCK_SIZE{644, 248};  // day 7
    static constexpr engine::Vec3 TITLE_POSITION{0, 545, 0};
    static constexpr engine::Vec3 CLOSE_POSITION{335, 585, 0};
    static constexpr float CLOSE_SIZE = 96;
    static constexpr engine::Vec3 CAPTION_POSITION{0, -402, 0};
    static constexpr engine::Vec3 COUNTDOWN_POSITION{0, -458, 0};
    static constexpr engine::Vec2 HAND_SIZE{150, 150};
    // The fingertip of our hand icon, as the node's pivot (0..1 from the bottom-left corner).
    static constexpr engine::Vec2 HAND_FINGERTIP_PIVOT{0.41f, 0.94f};
};

// Builds the button on `canvas` (the home screen's canvas) and the popup on a new root of the
// same scene, and wires them to a CheckinManager on that root.
void BuildCheckin(engine::Node* canvas);

}  // namespace scenes
