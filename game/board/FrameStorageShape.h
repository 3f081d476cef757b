#pragma once
// The hold slot's frame. Its trigger area notices a piece square above it (IsShapeEnter) and
// shows the hover frame while the slot is empty; once a piece has been parked it fills the
// hold-slot piece with a copy of it, at normal scale and with its rotation record.
//
// Hold cycle: empty (FrameOccupied false) -> a piece is parked (true) -> the held piece lands on
// the board (RemoveShapeStorage: false). Only trigger areas of piece squares count.
//
// Subscribes ShapeSavedAnimationComplete and OnPopupShow while enabled.
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class BoxTrigger;
class Image;
}  // namespace engine

namespace tenfold {

class Shape;
class ShapeStorage;

class FrameStorageShape : public engine::Component {
public:
    // Set by the scene.
    engine::Ref<engine::Image> hoverFrame;
    engine::Ref<ShapeStorage> shapeStorage;

    bool FrameOccupied = false;
    bool IsShapeEnter = false;

    void ShapeSavedAnimationComplete(Shape& shapeToSave);
    void RemoveShapeStorage() { FrameOccupied = false; }
    void OnPopupShow(bool isPopupShowing);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter2D(engine::BoxTrigger& other) override;
    void OnTriggerStay2D(engine::BoxTrigger& other) override;
    void OnTriggerExit2D(engine::BoxTrigger& other) override;

private:
    void ShowHover(bool shown);
};

}  // namespace tenfold
