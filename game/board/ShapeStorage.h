#pragma once
// The tray: the four piece slots (three tray slots and the hold slot), the template catalogue and
// its rotation groups. It deals new pieces, restores the tray from the record, writes the tray
// back to the record after every change, and starts the delayed game-over test after each deal.
//
// The saved tray (GameData.shapeData) has one entry per slot in shapeList order: the name of the
// template the slot shows (a turned piece by its turned template), or none for an empty slot.
// Four nones mean no tray is saved.
//
//   NewShapes()          when the board is built: restore the saved tray, or deal a fresh one,
//                        then OnCheckGameOver after GAME_OVER_CHECK_DELAY as after a deal
//   RequestNewShapes()   hub event: deal three new tray pieces (the hold slot keeps its piece),
//                        then OnCheckGameOver after GAME_OVER_CHECK_DELAY (game time)
//   SaveShapes()         after the board is built, each deal, each landing and each parking
//
// Subscribes RequestNewShapes and OnRotateShape while enabled.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Routine;
}

namespace tenfold {

class FrameStorageShape;
class Shape;
class ShapeData;

class ShapeStorage : public engine::Component {
public:
    static constexpr int GROUP_LENGTH = 9;
    static constexpr float GROW_SCALE = 0.44f;
    static constexpr float GROW_SECONDS = 0.5f;
    static constexpr float GROW_DELAY = 0.1f;
    static constexpr float GAME_OVER_CHECK_DELAY = 0.5f;
    static constexpr int HOLD_SLOT = 3;

    // Set by the scene.
    engine::Ref<FrameStorageShape> frameStorageShape;
    std::vector<std::shared_ptr<const ShapeData>> shapeData;  // the catalogue, dealing order
    std::vector<engine::Ref<Shape>> shapeList;                // "Shape1", "Shape2", "Shape3", "ShapeSaved"
    std::vector<int> groupShapeIndex;                         // group of each catalogue entry
    std::array<std::vector<std::shared_ptr<const ShapeData>>, GROUP_LENGTH> groupShapeData;

    void NewShapes();
    void RequestNewShapes();
    void SaveShapes();
    // The first catalogue template with that name, or null after logging "ShapeData can not found!".
    std::shared_ptr<const ShapeData> GetShapeDataByName(const std::string& name) const;
    // The first slot piece held by a gesture (Shape::IsHeld), away from its start position and
    // showing a square, or null after logging "There is no shape selected!".
    Shape* GetCurrentSelectedShape() const;
    void OnClickRotateButton(bool isClicked);
    void OnRotateShape(Shape& shapeRotate, const ShapeData& shapeDataRotate);
    void GenerateGroupShape();

    void OnEnable() override;
    void OnDisable() override;

private:
    // Each tray slot (not the hold slot) gets a template drawn uniformly from the catalogue.
    void DealTraySlots(std::vector<Shape*>& grown);
    void Grow(const std::vector<Shape*>& pieces);
    engine::Routine CheckGameOverLater();
};

}  // namespace tenfold
