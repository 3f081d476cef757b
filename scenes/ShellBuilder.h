#pragma once
// Builds the home screen's own parts (canvas 1080 x 1920 units, origin centre, y up). Call them
// in draw order after the background:
//   BuildHomeTopBar      settings (left), key count, leaderboard (right), y 860
//   BuildHomeTitle       the game's name and the best score, y 650..330
//   BuildHomePlayButton  the play button "PlayButton", y 0, which loads "Game"
// The band from y -250 to -520 (the key case) and the left of y -650 (the check-in button) are
// left to their own builders; the banner strip below y -810 stays free.
#include "engine/Math.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace scenes {

struct HomeLayout {
    static constexpr float TOP_BAR_Y = 860;
    static constexpr engine::Vec3 SETTINGS_BUTTON{-430, TOP_BAR_Y, 0};
    static constexpr engine::Vec3 LEADERBOARD_BUTTON{430, TOP_BAR_Y, 0};
    static constexpr float ROUND_BUTTON = 124;
    static constexpr engine::Vec3 KEYS_COUNTER{240, TOP_BAR_Y, 0};
    // Where the "+N" of granted keys and charges rise from: below the keys counter, and above the
    // play button (clear of the check-in popup's panel, which they draw over).
    static constexpr engine::Vec2 KEY_FLY_IN{KEYS_COUNTER.x, TOP_BAR_Y - 110};
    static constexpr engine::Vec2 ROTATE_FLY_IN{0, 180};
    static constexpr engine::Vec2 KEYS_PILL{200, 92};
    static constexpr float KEYS_FONT = 54;

    static constexpr engine::Vec3 TITLE{0, 600, 0};
    static constexpr float TITLE_FONT = 170;
    static constexpr engine::Vec3 BEST_SCORE{0, 400, 0};
    static constexpr engine::Vec2 BEST_SCORE_PANEL{560, 150};
    static constexpr float BEST_SCORE_FONT = 72;
    static constexpr float BLOCK_ROW_Y = 215;  // the row of blocks between the best score and play
    static constexpr float BLOCK = 70;

    static constexpr engine::Vec3 PLAY_BUTTON{0, 0, 0};
    static constexpr engine::Vec2 PLAY_BUTTON_SIZE{600, 200};
    static constexpr float PLAY_FONT = 110;
};

// Returns the key-count label ("KeyUI", a plain integer): the key counter component shows the
// record's keys in it.
engine::Text* BuildHomeTopBar(engine::Node* canvas);
void BuildHomeTitle(engine::Node* canvas);
engine::Node* BuildHomePlayButton(engine::Node* canvas);

}  // namespace scenes
