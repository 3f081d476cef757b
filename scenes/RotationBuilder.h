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
// touch area. BuildRotation also puts the keys counter ("KeyCounter") at the right of the top bar.
//
// BuildRotationOffer adds the offer of charges for a rewarded video ("GetRotationBoard": dim,
// popup, loading and failure frames) and the fly-ins of granted keys and charges. Call it after
// everything else on the canvas: the popup draws over the whole screen and takes every touch while
// it shows. A tap on the rotate button with no charges left opens it.
#include <array>

#include "engine/Math.h"
#include "scenes/GameLayout.h"

namespace engine {
class Node;
}

namespace tenfold {
class AnimationGetKeyAndRotation;
class GetRotationBoard;
class KeyHandler;
class RotateHandler;
class RotateRemoveKey;
class ShapeRotateIcon;
class WatchAdsButton;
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

    // The keys counter: a pill with the key icon and the count.
    static constexpr engine::Vec2 KEYS_COUNTER = GameLayout::KEYS_COUNTER;
    static constexpr engine::Vec2 KEYS_PILL{230, 84};
    static constexpr float KEYS_FONT = 52;
};

// The rotation offer, in the parent's space (the canvas).
struct RotationOfferLayout {
    static constexpr engine::Vec2 POPUP_POSITION{0, 80};
    static constexpr engine::Vec2 POPUP_SIZE{840, 800};
    static constexpr float TITLE_Y = 310;
    static constexpr float TITLE_FONT = 68;
    static constexpr engine::Vec2 CLOSE_POSITION{POPUP_SIZE.x / 2 - 70, POPUP_SIZE.y / 2 - 70};
    static constexpr float CLOSE_SIZE = 96;
    static constexpr engine::Vec2 PRIZE_POSITION{0, 90};
    static constexpr float PRIZE_ICON = 230;
    static constexpr float MESSAGE_Y = -120;
    static constexpr float MESSAGE_FONT = 44;
    static constexpr engine::Vec2 WATCH_POSITION{0, -270};
    static constexpr engine::Vec2 WATCH_SIZE{540, 136};
    static constexpr float WATCH_FONT = 56;
    // The failure message's button.
    static constexpr engine::Vec2 OK_POSITION{0, -240};
    static constexpr engine::Vec2 OK_SIZE{320, 120};
    // The fly-ins rise from here (parent space), clear of the pieces: keys from just under the
    // keys counter up to it, charges in the gap between the tray and the board, over the button.
    static constexpr engine::Vec2 KEY_FLY_IN{GameLayout::KEYS_COUNTER.x, GameLayout::KEYS_COUNTER.y - 100};
    static constexpr engine::Vec2 ROTATE_FLY_IN{GameLayout::ROTATE_BUTTON.x + 30, -475};
    static constexpr engine::Vec2 FLY_IN_SIZE{200, 64};
    static constexpr float FLY_IN_FONT = 56;
};

struct RotationNodes {
    engine::Node* button = nullptr;  // "RotateButton"
    tenfold::RotateHandler* rotateHandler = nullptr;
    tenfold::ShapeRotateIcon* shapeRotateIcon = nullptr;
    std::array<engine::Node*, 4> slotIcons{};  // "RotateIcon1".."RotateIcon3", "RotateIconSaved"
    tenfold::RotateRemoveKey* rotateRemoveKey = nullptr;
    engine::Node* keysCounter = nullptr;  // "KeyCounter"
    tenfold::KeyHandler* keyHandler = nullptr;
};

struct RotationOfferNodes {
    tenfold::GetRotationBoard* getRotationBoard = nullptr;  // on "GetRotationBoard", always active
    engine::Node* popup = nullptr;                          // "GetRotationPopup"
    tenfold::WatchAdsButton* watchButton = nullptr;         // "WatchAdsButton"
    tenfold::WatchAdsButton* closeButton = nullptr;         // "CloseButton"
    tenfold::WatchAdsButton* failedOkButton = nullptr;      // "OkButton" of the failure message
    tenfold::AnimationGetKeyAndRotation* flyIns = nullptr;
};

RotationNodes BuildRotation(engine::Node* parent, const BoardNodes& board);
RotationOfferNodes BuildRotationOffer(engine::Node* parent, const RotationNodes& rotation);

// The "+N" fly-ins of keys and charges granted (AnimationGetKeyAndRotation) under `parent`, each
// rising from its position; the offer builds one, the home screen another for check-in claims.
tenfold::AnimationGetKeyAndRotation* BuildRewardFlyIns(engine::Node* parent, engine::Vec2 keyPosition,
                                                       engine::Vec2 rotatePosition);

}  // namespace scenes
