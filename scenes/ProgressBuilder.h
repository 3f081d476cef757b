#pragma once
// Builds the progression part of the game screen: the level bar with its chests and cup, the
// chest and cup openings, the key case button and its opening. Call it after the score labels
// (the bar must hear GetScore after the score component, so it shows each scoring event at once)
// and after the board and the tray (the openings fly over them).
//
// The pieces the home screen's key case shares (the big chest of an opening, the glow and the
// "+5" charges) are built by the functions below as well.
#include "engine/Math.h"
#include "engine/Prefab.h"

namespace engine {
class Node;
}

namespace tenfold {
class CaseButton;
class ProgressController;
}  // namespace tenfold

namespace scenes {

struct ProgressLayout {
    // The level bar, in the band y 640..700 below the score. Chest and cup positions are those the
    // openings start from (local to the bar): the chests at one and two thirds of the track, the
    // cup just past its end.
    static constexpr engine::Vec3 BAR{0, 670, 0};
    static constexpr float TRACK_LEFT = -467;
    static constexpr float TRACK_RIGHT = 386.5f;  // (TRACK_RIGHT - TRACK_LEFT) / 3 = 284.5
    static constexpr float TRACK_HEIGHT = 26;
    static constexpr float CHEST_SIZE = 64;
    static constexpr float CUP_SIZE = 70;
    // Where the openings settle (local to the bar): the middle of the board.
    static constexpr engine::Vec3 OPENING_CENTER{0, -590, 0};
    static constexpr float OPENING_ICON = 100;  // the big copy at scale 1; it grows to 3
    // The key counter in the top bar, where the keys fly.
    static constexpr engine::Vec3 KEY_COUNTER{400, 860, 0};
    static constexpr float KEY_ICON = 40;
    // The case button, in the bottom row right of the rotate button.
    static constexpr engine::Vec3 CASE_BUTTON{-200, -760, 0};
    static constexpr engine::Vec2 CASE_BUTTON_SIZE{170, 84};       // clear of the tray panel above
    static constexpr engine::Vec3 CASE_OPENING_CENTER{0, 100, 0};  // local to the canvas
};

struct ProgressNodes {
    tenfold::ProgressController* progress = nullptr;
    engine::Node* bar = nullptr;
    engine::Node* effects = nullptr;  // followObject of the openings
    tenfold::CaseButton* caseButton = nullptr;
};

// `keyTarget` is the key counter's icon the keys of an opening fly to; with none, a marker at
// KEY_COUNTER stands in.
ProgressNodes BuildProgress(engine::Node* canvas, engine::Node* keyTarget = nullptr);

// --- shared with the home screen's key case ---
// The big chest of an opening: children "LightBack", "ChestNotOpen" and "ChestOpened", sized
// OPENING_ICON at scale 1.
engine::Prefab ChestOpeningPrefab();
// The "+5" charges that rise out of an opened case.
engine::Prefab CaseRewardPrefab();
// The screen dimmer behind a case opening; it takes the touches meant for what lies below.
engine::Prefab DimPrefab();
// A turning light behind a glowing case: twelve soft rays, the same after every 30 degrees.
engine::Node* AddRays(engine::Node* parent, const char* name, float size);
// The key case's own look: the chest on a pill.
engine::Node* AddCaseLook(engine::Node* button, engine::Vec2 size);

}  // namespace scenes
