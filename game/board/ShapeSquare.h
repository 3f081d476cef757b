#pragma once
// One square of a piece: five image layers (children of its node) and the 2D trigger area that
// board squares and the hold frame react to. Each operation names exactly the layers it touches.
//
//   operation                     shows                                  hides
//   ResetShapeSquare(invalid)     disable if invalid, else normal        occupied, dragging, draggingDisable
//   SetDisable()                  disable                                normal, occupied, dragging, draggingDisable
//   UnSetDisable()                normal                                 disable, occupied, dragging, draggingDisable
//   SetDragging(invalid)          draggingDisable if invalid, else dragging   disable, normal, occupied
//   UnSetDragging(invalid)        disable if invalid, else normal        occupied, dragging, draggingDisable
//
// "invalid" means the piece fits nowhere on the board. ResetShapeSquare also clears the square's
// own rotation. SetOccupied and UnSetOccupied do nothing; a board square calls them when a piece
// square passes over it while it is occupied.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
}

namespace tenfold {

class ShapeSquare : public engine::Component {
public:
    // Set by the scene.
    engine::Ref<engine::Image> occupiedImage;
    engine::Ref<engine::Image> disableImage;
    engine::Ref<engine::Image> normalImage;
    engine::Ref<engine::Image> draggingImage;
    engine::Ref<engine::Image> draggingImageDisable;

    void ResetShapeSquare(bool isShapeInValid);
    void SetDisable();
    void UnSetDisable();
    void SetDragging(bool isShapeInValid);
    void UnSetDragging(bool isShapeInValid);
    void SetOccupied() {}
    void UnSetOccupied() {}
    // A tween that turns the square by +90 degrees about z at once (duration 0).
    engine::Tween RotateShapeSquare();
    // The hue of the piece: tints the normal, dragging and occupied layers (disabled looks keep
    // their own grey).
    void SetColor(engine::Color color);

    void Awake() override;

private:
    void Layers(bool occupied, bool disable, bool normal, bool dragging, bool draggingDisable);
};

}  // namespace tenfold
