#pragma once
// Builds the board, the tray with its three slots ("Shape1", "Shape2", "Shape3"), the hold frame
// and the hold-slot piece ("ShapeSaved") under a parent that sits at the canvas origin, unscaled
// (the canvas itself, usually). Draw order matters: the tray is added after the board, so a held
// piece (a child of the tray) draws above the board; keep later siblings of the board clear of
// the board's area or they draw over held pieces.
//
// Geometry (canvas units, y up). Board squares step 100 (96 + a gap of 4) with 80 x 80 trigger
// areas; piece squares step 100 at the held scale 1 (0.44 in the tray) with 20 x 20 trigger
// areas, so each held piece square overlaps exactly one board square. A held piece's centre is
// the finger plus (0, FLOAT_ABOVE_FINGER): the follow rule adds |tray x| (the tray sits at x <= 0)
// and ignores the tray's y, which DRAG_OFFSET.y cancels.
#include <array>

#include "engine/Math.h"
#include "scenes/GameLayout.h"

namespace engine {
class Node;
}

namespace tenfold {
class FrameStorageShape;
class Grid;
class Shape;
class ShapeCatalogue;
class ShapeStorage;
}  // namespace tenfold

namespace scenes {

struct BoardLayout {
    static constexpr engine::Vec2 BOARD_POSITION = GameLayout::BOARD;
    static constexpr float SQUARE_SIZE = 96;
    static constexpr float SQUARE_GAP = 4;
    static constexpr float SQUARE_STEP = SQUARE_SIZE + SQUARE_GAP;
    static constexpr engine::Vec2 SQUARE_TRIGGER{80, 80};
    static constexpr float BOARD_PANEL = 1024;

    static constexpr engine::Vec2 TRAY_POSITION = GameLayout::TRAY;
    // Tall enough for a five-square piece at the tray scale (220), less the rim, above the bottom row.
    static constexpr engine::Vec2 TRAY_PANEL{720, 216};
    // Home of each tray slot, in the tray's space.
    static constexpr std::array<engine::Vec2, 3> SLOT_POSITIONS{{{-245, 0}, {-5, 0}, {235, 0}}};
    // The hold frame and the hold-slot piece, in the tray's space.
    static constexpr engine::Vec2 HOLD_POSITION{485.5f, 0};
    static constexpr float TRAY_SCALE = 0.44f;
    static constexpr float HELD_SCALE = 1;
    static constexpr engine::Vec2 PIECE_SQUARE_TRIGGER{20, 20};
    static constexpr float FLOAT_ABOVE_FINGER = 180;
    static constexpr engine::Vec2 DRAG_OFFSET{0, -TRAY_POSITION.y + FLOAT_ABOVE_FINGER};
    // A piece's touch area in its own units: 220 x 220 canvas units in the tray.
    static constexpr engine::Vec2 TOUCH_AREA{500, 500};
    static constexpr engine::Vec2 HOLD_FRAME_SIZE{236, 236};
    static constexpr engine::Vec2 HOLD_TRIGGER{210, 210};
    // The "HOLD" label sits under the frame: above it is the board's lower edge.
    static constexpr float HOLD_LABEL_Y = -(HOLD_FRAME_SIZE.y / 2 + 26);
};

struct BoardNodes {
    engine::Node* board = nullptr;  // "Grid": Grid + GridIndicator; squares are its children
    engine::Node* tray = nullptr;   // "ShapeStorage": the slots and the hold frame
    tenfold::Grid* grid = nullptr;
    tenfold::ShapeStorage* shapeStorage = nullptr;
    tenfold::FrameStorageShape* frameStorageShape = nullptr;
    std::array<tenfold::Shape*, 4> shapes{};  // "Shape1", "Shape2", "Shape3", "ShapeSaved"
};

// With the catalogue in the asset folder.
BoardNodes BuildBoard(engine::Node* parent);
BoardNodes BuildBoard(engine::Node* parent, const tenfold::ShapeCatalogue& catalogue);

}  // namespace scenes
