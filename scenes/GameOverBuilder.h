#pragma once
// Builds the end of a game on the game screen: the no-moves banner, the revive offer (panel with
// its countdown ring, the watch and no-thanks buttons, the loading frame and the failure message)
// and the final panel with the best and the score and the replay and home buttons. Everything
// hangs under one node added to the given parent (the game canvas: 1080 x 1920, origin centre,
// y up); build it after the board and the score effects so it draws over them. Every screen of
// it keeps clear of the banner strip (y below -810).
//
// Nodes that scripts and the autoplay bot tap, by name: ReviveWatchButton, ReviveNoThanksButton,
// ReviveFailedOkButton, ReplayButton, HomeButton.
#include "engine/Math.h"

namespace engine {
class Node;
}

namespace tenfold {
class GameOverPopup;
class ReviveManager;
}  // namespace tenfold

namespace scenes {

struct GameOverLayout {
    static constexpr engine::Vec3 NO_MOVES{0, 40, 0};  // over the board's centre
    static constexpr engine::Vec2 NO_MOVES_RIBBON{1000, 230};
    static constexpr float NO_MOVES_FONT = 100;

    static constexpr engine::Vec3 PANEL{0, 80, 0};
    static constexpr engine::Vec2 PANEL_SIZE{880, 1120};
    static constexpr engine::Vec2 PANEL_BUTTON{640, 150};
    static constexpr float PANEL_REPLAY_Y = -250;  // in the panel
    static constexpr float PANEL_HOME_Y = -430;

    static constexpr engine::Vec3 REVIVE{0, 80, 0};
    static constexpr engine::Vec2 REVIVE_SIZE{860, 1060};
    static constexpr float RING_SIZE = 320;
    static constexpr float RING_Y = 170;  // in the revive panel
    static constexpr float WATCH_Y = -250;
    static constexpr float NO_THANKS_Y = -420;
};

struct GameOverNodes {
    tenfold::GameOverPopup* gameOverPopup = nullptr;
    tenfold::ReviveManager* reviveManager = nullptr;
    engine::Node* root = nullptr;
};

GameOverNodes BuildGameOver(engine::Node* parent);

}  // namespace scenes
