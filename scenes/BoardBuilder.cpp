/*
 * Assembles the play area as a tree of nodes and connects its components by pointer. BuildBoard
 * makes the grid first, then the tray with its storage, the hold frame and the four pieces, and
 * last copies the catalogue into the storage and links the grid to it. Squares are not built here:
 * the grid and the pieces receive MakeGridSquare and MakePieceSquare as factories. Siblings draw
 * in the order they are added, so the order of the calls also decides what covers what.
 */
#include "scenes/BoardBuilder.h"

#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/physics/BoxTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/FrameStorageShape.h"
#include "game/board/Grid.h"
#include "game/board/GridIndicator.h"
#include "game/board/GridSquare.h"
#include "game/board/Shape.h"
#include "game/board/ShapeCatalogue.h"
#include "game/board/ShapeData.h"
#include "game/board/ShapeSquare.h"
#include "game/board/ShapeStorage.h"
#include "game/board/ShapeTouchArea.h"
#include "scenes/art/Art.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;
using Palette = art::Palette;

// Equal to BoardLayout::SQUARE_SIZE, so a square's sprite has one pixel per canvas unit.
constexpr int SQUARE_PX = 96;
constexpr int CORNER_PX = 18;
// Blocks are drawn light grey and tinted with their hue, so a tint can fade them to a true grey.
constexpr Color BLOCK_BASE = Color::Hex(0xe6e6e6);
constexpr Color HOVER = Palette::SQUARE_HOVER;

// A decoration layer: drawn, never a touch target.
engine::Image* AddLayer(Node* parent, const std::string& name, Vec2 size, engine::SpritePtr sprite,
                        Color color = Color::White(), bool shown = true) {
    Node* node = parent->CreateChild(name);
    node->SetSizeDelta(size);
    auto* image = node->AddComponent<engine::Image>(std::move(sprite), color);
    image->raycastTarget = false;
    // A layer created with shown false is complete but inactive, so a component can switch it on
    // later without building anything.
    node->SetActive(shown);
    return image;
}

// Factory for one board square. The layers are stacked in the order they are added, from Normal at
// the bottom to AnimationNewBest on top, and only Normal starts shown.
std::unique_ptr<Node> MakeGridSquare() {
    auto square = Node::Create("GridSquare");
    const Vec2 size{BoardLayout::SQUARE_SIZE, BoardLayout::SQUARE_SIZE};
    square->SetSizeDelta(size);
    auto* look = square->AddComponent<tenfold::GridSquare>();
    // The empty look goes into the list, while the Normal layer below is created with no sprite of
    // its own. Mixing it with the panel colour fills the rounded corners, so the sprite needs no
    // transparency.
    look->normalImages = {
        art::Opaque(art::RoundedRect(SQUARE_PX, SQUARE_PX, CORNER_PX, Palette::SQUARE_EMPTY), Palette::BOARD_PANEL)};
    look->normalImage = AddLayer(square.get(), "Normal", size, nullptr);
    look->hoverImage = AddLayer(square.get(), "Hover", size, art::Block(BLOCK_BASE, SQUARE_PX), HOVER, false);
    look->activeImage =
        AddLayer(square.get(), "Active", size, art::Block(BLOCK_BASE, SQUARE_PX), Color::White(), false);
    // The fill is mostly clear and only the 9-pixel border is solid, so the layers underneath stay
    // visible through the preview.
    look->canCompleteLineImage =
        AddLayer(square.get(), "CanCompleteLine", size,
                 art::RoundedRect(SQUARE_PX, SQUARE_PX, CORNER_PX, Palette::SQUARE_LINE_PREVIEW.WithAlpha(0.22f),
                                  Palette::SQUARE_LINE_PREVIEW, 9),
                 Color::White(), false);
    look->animationImage =
        AddLayer(square.get(), "Animation", size, art::Block(BLOCK_BASE, SQUARE_PX), Color::White(), false);
    look->animationNewBest = AddLayer(square.get(), "AnimationNewBest", size, art::Glow(SQUARE_PX, Palette::GOLD_LIGHT),
                                      Color::White(), false)
                                 ->node();
    // Neighbouring triggers are 20 units apart (step 100 less 80), the width of a piece square's
    // trigger. A wider trigger on either side would let one piece square overlap two board
    // squares.
    square->AddComponent<engine::BoxTrigger>(BoardLayout::SQUARE_TRIGGER);
    return square;
}

// Factory for one square of a piece. Unlike a board square's, all of its layers are created shown.
std::unique_ptr<Node> MakePieceSquare() {
    auto square = Node::Create("ShapeSquare");
    const Vec2 size{BoardLayout::SQUARE_SIZE, BoardLayout::SQUARE_SIZE};
    square->SetSizeDelta(size);
    auto* look = square->AddComponent<tenfold::ShapeSquare>();
    // Each sprite is drawn once here and shared by the layers that use it. The dead one has its
    // own colour painted in, whereas the block is the light grey base meant for tinting.
    const engine::SpritePtr block = art::Block(BLOCK_BASE, SQUARE_PX);
    const engine::SpritePtr dead = art::Block(Palette::SQUARE_DEAD, SQUARE_PX);
    look->occupiedImage = AddLayer(square.get(), "Occupied", size, block);
    look->disableImage = AddLayer(square.get(), "Disable", size, dead);
    look->normalImage = AddLayer(square.get(), "Normal", size, block);
    // Held: the block lifts out of a soft halo.
    engine::Image* halo =
        AddLayer(square.get(), "Dragging", {150, 150}, art::Glow(128, Color::White().WithAlpha(0.55f)));
    // The block is a child of the halo, so it draws over it and is hidden along with it. The field
    // refers to this inner image, not to the halo.
    look->draggingImage = AddLayer(halo->node(), "Block", size, block);
    look->draggingImageDisable = AddLayer(square.get(), "DraggingDisable", size, dead, Color::White().WithAlpha(0.7f));
    square->AddComponent<engine::BoxTrigger>(BoardLayout::PIECE_SQUARE_TRIGGER);
    return square;
}

// Makes one slot of the tray together with its piece component. The position and scale set here
// are the piece's resting state; the held scale and the drag offset are handed to the component
// for use during a drag.
tenfold::Shape* AddPiece(Node* tray, const std::string& name, Vec2 home, bool isHoldSlot) {
    Node* node = tray->CreateChild(name);
    node->SetLocalPosition(home);
    node->SetLocalScale({BoardLayout::TRAY_SCALE, BoardLayout::TRAY_SCALE, BoardLayout::TRAY_SCALE});
    node->SetSizeDelta(BoardLayout::TOUCH_AREA);
    node->AddComponent<engine::Graphic>();  // the invisible touch area
    // The piece's own trigger, in addition to the one each of its squares gets from
    // MakePieceSquare.
    node->AddComponent<engine::BoxTrigger>(BoardLayout::PIECE_SQUARE_TRIGGER);
    auto* piece = node->AddComponent<tenfold::Shape>();
    piece->squareShapeImage = MakePieceSquare;
    piece->shapeSelectedScale = {BoardLayout::HELD_SCALE, BoardLayout::HELD_SCALE, BoardLayout::HELD_SCALE};
    piece->offset = BoardLayout::DRAG_OFFSET;
    piece->everySquareOffset = BoardLayout::SQUARE_GAP;
    piece->IsShapeSaved = isHoldSlot;
    node->AddComponent<tenfold::ShapeTouchArea>();
    // An empty slot is a hidden node; the hold slot starts empty.
    if (isHoldSlot) node->SetActive(false);
    return piece;
}

}  // namespace

// The loaded catalogue is a temporary that is gone when this returns, which works because the
// other overload copies each shape it needs.
BoardNodes BuildBoard(Node* parent) { return BuildBoard(parent, tenfold::ShapeCatalogue::LoadDefault()); }

// The catalogue needs a groupShapeIndex entry for each shape, since both lists are read with the
// same index.
BoardNodes BuildBoard(Node* parent, const tenfold::ShapeCatalogue& catalogue) {
    BoardNodes out;

    Node* board = parent->CreateChild("Grid");
    board->SetLocalPosition(BoardLayout::BOARD_POSITION);
    board->SetSizeDelta({BoardLayout::BOARD_PANEL, BoardLayout::BOARD_PANEL});
    // The 512-pixel sprite is stretched to 1024 units, so its sizes double on screen: the corner
    // radius of 22 becomes 44 units and the border of 4 becomes 8.
    AddLayer(board, "Panel", {BoardLayout::BOARD_PANEL, BoardLayout::BOARD_PANEL},
             art::Opaque(art::RoundedRect(512, 512, 22, Palette::BOARD_PANEL, Palette::BOARD_BORDER, 4),
                         Palette::BACKGROUND));
    board->AddComponent<tenfold::GridIndicator>();
    auto* grid = board->AddComponent<tenfold::Grid>();
    // The dimensions come from GridIndicator, so the grid and the indicator on the same node
    // cannot disagree about them.
    grid->columns = tenfold::GridIndicator::COLUMN;
    grid->rows = tenfold::GridIndicator::ROW;
    grid->gridSquare = MakeGridSquare;
    grid->gridSquareSize = {BoardLayout::SQUARE_SIZE, BoardLayout::SQUARE_SIZE};
    grid->squareScale = 1;
    grid->everySquareOffset = BoardLayout::SQUARE_GAP;
    grid->restoredBlockColor = Palette::SQUARE_OCCUPIED;

    Node* tray = parent->CreateChild("ShapeStorage");
    tray->SetLocalPosition(BoardLayout::TRAY_POSITION);
    // The panel picture has this size too but is centred on the middle slot, at x = -5. It
    // therefore spans -365 to 355 and ends just short of the hold frame, whose left edge is at
    // 485.5 - 118 = 367.5.
    tray->SetSizeDelta(BoardLayout::TRAY_PANEL);
    // Translucent over the flat screen colour alone, so it is drawn as that mix, opaque.
    AddLayer(tray, "TrayPanel", BoardLayout::TRAY_PANEL,
             art::Opaque(art::RoundedRect(360, 108, 28, Palette::PANEL_DARK.WithAlpha(0.55f)), Palette::BACKGROUND))
        ->node()
        ->SetLocalPosition({BoardLayout::SLOT_POSITIONS[1].x, 0});
    auto* storage = tray->AddComponent<tenfold::ShapeStorage>();

    Node* frameNode = tray->CreateChild("FrameStorageShape");
    frameNode->SetLocalPosition(BoardLayout::HOLD_POSITION);
    frameNode->SetSizeDelta(BoardLayout::HOLD_FRAME_SIZE);
    frameNode->AddComponent<engine::Image>(art::RoundedRect(236, 236, 30, Palette::PANEL, Palette::PANEL_BORDER, 5))
        ->raycastTarget = false;
    auto* frame = frameNode->AddComponent<tenfold::FrameStorageShape>();
    frame->hoverFrame = AddLayer(frameNode, "HoverFrame", BoardLayout::HOLD_FRAME_SIZE,
                                 art::RoundedRect(236, 236, 30, Palette::GOLD.WithAlpha(0.22f), Palette::GOLD, 7),
                                 Color::White(), false);
    Node* label = frameNode->CreateChild("HoldLabel");
    // The label's centre is at -(118 + 26) = -144. With a height of 40 its top is at -124, 6 units
    // below the frame's edge.
    label->SetLocalPosition({0, BoardLayout::HOLD_LABEL_Y});
    label->SetSizeDelta({BoardLayout::HOLD_FRAME_SIZE.x, 40});
    engine::TextStyle style;
    style.fontSize = 30;
    style.bold = true;
    style.shrinkToFit = true;
    label->AddComponent<engine::Text>("HOLD", style, Palette::TEXT_MUTED)->raycastTarget = false;
    frameNode->AddComponent<engine::BoxTrigger>(BoardLayout::HOLD_TRIGGER);
    frame->shapeStorage = storage;

    static constexpr const char* SLOT_NAMES[] = {"Shape1", "Shape2", "Shape3"};
    for (std::size_t i = 0; i < 3; ++i) {
        out.shapes[i] = AddPiece(tray, SLOT_NAMES[i], BoardLayout::SLOT_POSITIONS[i], false);
    }
    // Added after the frame and at the same position, so the held piece draws on top of it. Its
    // index, 3, follows the three tray slots both here and in shapeList.
    out.shapes[3] = AddPiece(tray, "ShapeSaved", BoardLayout::HOLD_POSITION, true);

    storage->frameStorageShape = frame;
    for (tenfold::Shape* piece : out.shapes) storage->shapeList.emplace_back(piece);
    for (std::size_t i = 0; i < catalogue.shapes.size(); ++i) {
        // A copy for each shape, so setting the colour leaves the caller's catalogue unchanged.
        auto shape = std::make_shared<tenfold::ShapeData>(catalogue.shapes[i]);
        const int group = catalogue.groupShapeIndex[i];
        // Shapes of one group share a hue, and the remainder wraps when there are more groups than
        // hues: with 7 hues, group 9 would take entry 2.
        shape->color = Palette::BLOCKS[static_cast<std::size_t>(group) % Palette::BLOCKS.size()];
        storage->shapeData.push_back(std::move(shape));
        // Pushed together with the shape, which keeps index i of both storage lists on the same
        // shape.
        storage->groupShapeIndex.push_back(group);
    }

    grid->shapeStorage = storage;
    grid->frameStorageShape = frame;

    out.board = board;
    out.tray = tray;
    out.grid = grid;
    out.shapeStorage = storage;
    out.frameStorageShape = frame;
    return out;
}

}  // namespace scenes
