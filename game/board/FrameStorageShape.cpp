/*
 * Fills the hold slot with a parked piece and tracks whether a dragged piece is over it. Trigger
 * contacts keep IsShapeEnter and the hover frame current, while the end of the parking animation
 * copies the piece in and marks the slot occupied. Both paths meet in FrameOccupied, which decides
 * whether a contact shows the hover frame.
 */
#include "game/board/FrameStorageShape.h"

#include "engine/Node.h"
#include "engine/physics/BoxTrigger.h"
#include "engine/ui/Image.h"
#include "game/board/Shape.h"
#include "game/board/ShapeSquare.h"
#include "game/board/ShapeStorage.h"
#include "game/state/GameEvents.h"

namespace tenfold {
namespace {

bool IsPieceSquare(const engine::BoxTrigger& other) {
    return other.node() != nullptr && other.node()->GetComponent<ShapeSquare>() != nullptr;
}

}  // namespace

void FrameStorageShape::Start() { FrameOccupied = false; }

void FrameStorageShape::OnEnable() {
    GameEvents::ShapeSavedAnimationComplete.Subscribe(this, &FrameStorageShape::ShapeSavedAnimationComplete);
    GameEvents::OnPopupShow.Subscribe(this, &FrameStorageShape::OnPopupShow);
}

void FrameStorageShape::OnDisable() {
    GameEvents::ShapeSavedAnimationComplete.Unsubscribe(this, &FrameStorageShape::ShapeSavedAnimationComplete);
    GameEvents::OnPopupShow.Unsubscribe(this, &FrameStorageShape::OnPopupShow);
}

void FrameStorageShape::ShowHover(bool shown) {
    if (hoverFrame) hoverFrame->node()->SetActive(shown);
}

// SaveShapes comes last so that it runs with the held piece filled and FrameOccupied already true.
// Without a shapeStorage the slot stays unoccupied.
void FrameStorageShape::ShapeSavedAnimationComplete(Shape& shapeToSave) {
    if (!shapeStorage) return;
    for (const auto& piece : shapeStorage->shapeList) {
        if (!piece || !piece->IsShapeSaved) continue;
        // The board switches this node off when the held piece lands, so it has to be switched on
        // again for the next one.
        piece->node()->SetActive(true);
        piece->RequestNewShape(shapeToSave.CurrentShapeData, true, shapeToSave._shapeBeforeRotate(),
                               shapeToSave._shapeAfterRotate());
    }
    FrameOccupied = true;
    shapeStorage->SaveShapes();
}

void FrameStorageShape::OnPopupShow(bool isPopupShowing) {
    if (auto* trigger = node()->GetComponent<engine::BoxTrigger>()) trigger->SetEnabled(!isPopupShowing);
}

void FrameStorageShape::OnTriggerEnter2D(engine::BoxTrigger& other) { OnTriggerStay2D(other); }

void FrameStorageShape::OnTriggerStay2D(engine::BoxTrigger& other) {
    if (!IsPieceSquare(other)) return;
    IsShapeEnter = true;
    // Repeated for as long as the contact lasts, so the frame also hides if the slot fills
    // meanwhile.
    ShowHover(!FrameOccupied);
}

void FrameStorageShape::OnTriggerExit2D(engine::BoxTrigger& other) {
    if (!IsPieceSquare(other)) return;
    // One square leaving clears the flag even if others of the piece still overlap; their next
    // stay call sets it again.
    IsShapeEnter = false;
    if (!FrameOccupied) ShowHover(false);
}

}  // namespace tenfold
