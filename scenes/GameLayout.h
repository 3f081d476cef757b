#pragma once
// Where the areas of the game screen sit, top to bottom, on the 1080 x 1920 canvas (canvas units,
// origin at the centre, y up). The per-area builders take their anchors from here, so one look at
// this file shows that no two areas meet.
//
//   y  960 .. 810   top bar: best-score pill (centre), keys counter (right)
//   y  ~750         the score
//   y  700 .. 640   level bar with its chests and cup (kept free here; the progression builder's)
//   y  602 .. -422  board frame (10 x 10 squares, step 100)
//   y -502 .. -718  tray with its three slots, the hold frame at its right (down to -728)
//   y -720 .. -800  bottom row: rotate button (left), case button slot, "HOLD" under the frame
//   y -810 .. -960  banner strip: nothing the player can tap, banner shown or not
//
// Invariant: everything tappable of the game lies above BANNER_STRIP_TOP, so a banner never
// covers a control; the tests of the layout check it on the built scene.
#include "engine/Math.h"

namespace scenes {

struct GameLayout {
    static constexpr float BANNER_STRIP_TOP = -810;
    static constexpr float BANNER_STRIP_BOTTOM = -960;

    static constexpr float TOP_BAR_Y = 860;
    static constexpr engine::Vec2 BEST_SCORE{0, TOP_BAR_Y};
    static constexpr engine::Vec2 KEYS_COUNTER{385, TOP_BAR_Y};
    static constexpr engine::Vec2 SCORE{0, 750};
    // The level bar's band: nothing of this builder's goes there.
    static constexpr float LEVEL_BAND_TOP = 700;
    static constexpr float LEVEL_BAND_BOTTOM = 640;

    // The board's centre; its 1024-unit frame spans y 602 .. -422.
    static constexpr engine::Vec2 BOARD{0, 90};
    // The tray's origin. Its x stays <= 0: the follow-the-finger rule adds |tray x|. Its y keeps
    // a piece lifted at its home (it floats 180 units above the finger) 20 units clear of the
    // board's lowest trigger areas, so pressing and releasing a piece in place never lands it.
    static constexpr engine::Vec2 TRAY{-125, -610};

    static constexpr float BOTTOM_ROW_Y = -760;
    static constexpr engine::Vec2 ROTATE_BUTTON{-395, BOTTOM_ROW_Y};
    // The case button's place (the progression builder puts it there).
    static constexpr engine::Vec2 CASE_BUTTON_SLOT{-200, BOTTOM_ROW_Y};
};

}  // namespace scenes
