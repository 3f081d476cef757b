/*
 * Spins, shows, hides and punches a row of icons addressed by slot index. ShowRotateIcon starts
 * the spins and collects them in _rotateTweens, which StopAnimation kills and empties. The show
 * and hide events only switch an icon's node and leave its spin alone. Icons and shapes are
 * matched by index, so both lists must keep the same order.
 */
#include "game/rotation/ShapeRotateIcon.h"

#include "engine/Node.h"
#include "engine/tween/Tweens.h"
#include "game/board/Shape.h"
#include "game/rotation/PressPunch.h"
#include "game/state/GameEvents.h"

namespace tenfold {

void ShapeRotateIcon::OnEnable() {
    GameEvents::OnClickShape.Subscribe(this, &ShapeRotateIcon::OnClickShape);
    GameEvents::OnShowShapeIcon.Subscribe(this, &ShapeRotateIcon::OnShowShapeIcon);
    GameEvents::OnHideShapeIcon.Subscribe(this, &ShapeRotateIcon::OnHideShapeIcon);
}

void ShapeRotateIcon::OnDisable() {
    GameEvents::OnClickShape.Unsubscribe(this, &ShapeRotateIcon::OnClickShape);
    GameEvents::OnShowShapeIcon.Unsubscribe(this, &ShapeRotateIcon::OnShowShapeIcon);
    GameEvents::OnHideShapeIcon.Unsubscribe(this, &ShapeRotateIcon::OnHideShapeIcon);
}

void ShapeRotateIcon::ShowRotateIcon() {
    // Showing twice must not leave a second endless spin running on each icon.
    StopAnimation();
    for (std::size_t i = 0; i < shapeRotateIcons.size(); ++i) {
        engine::Node* icon = shapeRotateIcons[i].get();
        if (icon == nullptr) continue;
        icon->SetLocalRotation(0);
        // Each loop turns from 0 to -180 degrees and jumps back to 0, so the restart is
        // unnoticeable only with an icon that looks the same upside down. The loop count of -1
        // never runs out, so the tween is stored for StopAnimation to kill.
        _rotateTweens.push_back(engine::Tweens::Rotate(icon, SPIN_DEGREES, SPIN_SECONDS, engine::RotateMode::Beyond360)
                                    .SetEase(engine::Ease::Linear)
                                    .SetLoops(-1, engine::LoopType::Restart));
        // An icon whose piece holds no shape has its spin set up too, so OnShowShapeIcon later
        // needs only to activate the node.
        if (PieceHoldsShape(i)) icon->SetActive(true);
    }
}

void ShapeRotateIcon::HideRotateIcon() {
    // The spins go first; one still running would turn its icon away from the upright rotation set
    // below.
    StopAnimation();
    for (std::size_t i = 0; i < shapeRotateIcons.size(); ++i) {
        engine::Node* icon = shapeRotateIcons[i].get();
        if (icon == nullptr) continue;
        icon->SetLocalRotation(0);
        // Every icon, not only those of active pieces: none may stay over an empty slot.
        icon->SetActive(false);
    }
}

void ShapeRotateIcon::StopAnimation() {
    for (engine::Tween& spin : _rotateTweens) spin.Kill();
    _rotateTweens.clear();
}

// Finds the slot by comparing node addresses, since punches are stored per slot. A node that is
// not in the list is ignored.
void ShapeRotateIcon::OnPress(engine::Node& shapeIcon) {
    std::size_t slot = 0;
    while (slot < shapeRotateIcons.size() && shapeRotateIcons[slot].get() != &shapeIcon) ++slot;
    if (slot == shapeRotateIcons.size()) return;
    // Grows the list on the first press so that `slot` is a valid index; handles already stored
    // keep their places.
    if (_presses.size() < shapeRotateIcons.size()) _presses.resize(shapeRotateIcons.size());
    if (_presses[slot].IsActive()) return;
    _presses[slot] = engine::Tweens::PunchScale(&shapeIcon, PressPunch::PUNCH, PressPunch::SECONDS, PressPunch::VIBRATO,
                                                PressPunch::ELASTICITY)
                         .SetLink(this);
}

void ShapeRotateIcon::OnClickRotateButton(bool isClicked) {
    if (isClicked) {
        ShowRotateIcon();
    } else {
        HideRotateIcon();
    }
}

void ShapeRotateIcon::OnClickShape(std::int32_t index) {
    if (engine::Node* icon = IconAt(index)) OnPress(*icon);
}

void ShapeRotateIcon::OnShowShapeIcon(std::int32_t index) {
    engine::Node* icon = IconAt(index);
    // A non-null icon proves that the index is not negative, so the cast cannot wrap.
    if (icon != nullptr && PieceHoldsShape(static_cast<std::size_t>(index))) icon->SetActive(true);
}

void ShapeRotateIcon::OnHideShapeIcon(std::int32_t index) {
    if (engine::Node* icon = IconAt(index)) icon->SetActive(false);
}

engine::Node* ShapeRotateIcon::IconAt(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= shapeRotateIcons.size()) return nullptr;
    return shapeRotateIcons[static_cast<std::size_t>(index)].get();
}

// A slot past the end of `shapes` counts as empty. The null test comes first because the later
// conditions dereference the piece.
bool ShapeRotateIcon::PieceHoldsShape(std::size_t index) const {
    const Shape* piece = index < shapes.size() ? shapes[index].get() : nullptr;
    return piece != nullptr && piece->node()->activeSelf() && piece->CurrentShapeData != nullptr &&
           piece->IsAnyOfShapeSquareActive();
}

}  // namespace tenfold
