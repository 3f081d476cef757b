#pragma once
// The spinning rotate icons over the pieces while rotate mode is on: one icon per piece slot, in
// slot order (tray slots 0 to 2, hold slot 3), each shown only while its piece holds a shape.
//
//   ShowRotateIcon   every icon starts its endless spin (SPIN_DEGREES over SPIN_SECONDS, linear,
//                    restarting from 0); icons of pieces that hold a shape are shown
//   HideRotateIcon   spins stopped, every icon upright again and hidden
//   OnClickShape(i)      the tapped piece's icon punches
//   OnShowShapeIcon(i)   icon i is shown if its piece holds a shape (a piece built or back home
//                        in rotate mode)
//   OnHideShapeIcon(i)   icon i is hidden (its piece was lifted)
// Index -1 (a piece outside the four slots) and indexes without an icon are ignored.
//
// Each icon has its own press punch, skipped while that icon's previous punch runs, so quick taps
// on two pieces both get their punch.
//
// Subscribes OnClickShape, OnShowShapeIcon and OnHideShapeIcon while enabled.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Node;
}

namespace tenfold {

class Shape;

class ShapeRotateIcon : public engine::Component {
public:
    static constexpr float SPIN_DEGREES = -180;  // clockwise
    static constexpr float SPIN_SECONDS = 3;

    // Set by the scene, in the same slot order.
    std::vector<engine::Ref<engine::Node>> shapeRotateIcons;
    std::vector<engine::Ref<Shape>> shapes;

    std::vector<engine::Tween> _rotateTweens;

    void ShowRotateIcon();
    void HideRotateIcon();
    void StopAnimation();
    void OnPress(engine::Node& shapeIcon);
    void OnClickRotateButton(bool isClicked);

    void OnClickShape(std::int32_t index);
    void OnShowShapeIcon(std::int32_t index);
    void OnHideShapeIcon(std::int32_t index);

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Node* IconAt(std::int32_t index) const;
    bool PieceHoldsShape(std::size_t index) const;

    std::vector<engine::Tween> _presses;  // the running punch of each icon, by slot
};

}  // namespace tenfold
