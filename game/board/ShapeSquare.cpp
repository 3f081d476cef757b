/*
 * Switches the five image layers of a piece square so that one look shows at a time, and tints the
 * coloured ones. Awake puts the square in its normal look. Later calls replace the whole look, so
 * none depends on the one before.
 */
#include "game/board/ShapeSquare.h"

#include "engine/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace tenfold {
namespace {

void Show(const engine::Ref<engine::Image>& layer, bool shown) {
    // A layer the scene left unset is skipped.
    if (layer) layer->node()->SetActive(shown);
}

}  // namespace

void ShapeSquare::Awake() { ResetShapeSquare(false); }

void ShapeSquare::Layers(bool occupied, bool disable, bool normal, bool dragging, bool draggingDisable) {
    Show(occupiedImage, occupied);
    Show(disableImage, disable);
    Show(normalImage, normal);
    Show(draggingImage, dragging);
    Show(draggingImageDisable, draggingDisable);
}

void ShapeSquare::ResetShapeSquare(bool isShapeInValid) {
    Layers(false, isShapeInValid, !isShapeInValid, false, false);
    node()->SetLocalRotation(0);
}

void ShapeSquare::SetDisable() { Layers(false, true, false, false, false); }

void ShapeSquare::UnSetDisable() { Layers(false, false, true, false, false); }

void ShapeSquare::SetDragging(bool isShapeInValid) {
    Show(disableImage, false);
    Show(normalImage, false);
    Show(occupiedImage, false);
    Show(draggingImageDisable, isShapeInValid);
    Show(draggingImage, !isShapeInValid);
}

void ShapeSquare::UnSetDragging(bool isShapeInValid) { Layers(false, isShapeInValid, !isShapeInValid, false, false); }

// Relative, so quarter turns add up: from 90 the next one ends at 180 instead of staying at 90.
engine::Tween ShapeSquare::RotateShapeSquare() { return engine::Tweens::Rotate(node(), 90, 0).SetRelative(); }

void ShapeSquare::SetColor(engine::Color color) {
    for (const auto* layer : {&normalImage, &draggingImage, &occupiedImage}) {
        if (*layer) (*layer)->color = color;
    }
}

}  // namespace tenfold
