/*
 * Switches one square's image layers and flags as pieces pass over it, land on it and get cleared.
 * Two inputs decide the hover layer: trigger overlaps set Selected, the fit signal sets
 * _isShapeCanPlaced, and SetHoverActive combines them. A clear is split into a spin with a colour
 * change and a shrink whose completion calls Deactivate. Greying moves the active layer's colour
 * and tint together, starting from the stored _blockColor.
 */
#include "game/board/GridSquare.h"

#include "engine/Node.h"
#include "engine/physics/BoxTrigger.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/board/ShapeSquare.h"
#include "game/state/GameEvents.h"

namespace tenfold {

void GridSquare::Show(const engine::Ref<engine::Image>& layer, bool shown) {
    if (layer) layer->node()->SetActive(shown);
}

bool GridSquare::IsPieceSquare(const engine::BoxTrigger& other) {
    return other.node() != nullptr && other.node()->GetComponent<ShapeSquare>() != nullptr;
}

void GridSquare::Awake() {
    Selected = false;
    SquareOccupied = false;
}

// While disabled, the square misses fit signals, so _isShapeCanPlaced keeps its last value until
// the next signal after re-enabling.
void GridSquare::OnEnable() {
    GameEvents::OnNotifyShapeCanBePlacedToGridSquare.Subscribe(this, &GridSquare::OnNotifyShapeCanBePlacedToGridSquare);
    GameEvents::OnPopupShow.Subscribe(this, &GridSquare::OnPopupShow);
}

void GridSquare::OnDisable() {
    GameEvents::OnNotifyShapeCanBePlacedToGridSquare.Unsubscribe(this,
                                                                 &GridSquare::OnNotifyShapeCanBePlacedToGridSquare);
    GameEvents::OnPopupShow.Unsubscribe(this, &GridSquare::OnPopupShow);
}

void GridSquare::SetImage(bool /*setFirstImage*/) {
    // Every square shows the first sprite, whatever it is asked for.
    if (normalImage && !normalImages.empty()) normalImage->sprite = normalImages.front();
}

void GridSquare::ActivateSquare() {
    Show(canCompleteLineImage, false);
    Show(animationImage, false);
    Show(hoverImage, false);
    Show(activeImage, true);
    // OnTriggerExit2D returns early on an occupied square, so this stays true after the piece has
    // moved away.
    Selected = true;
    SquareOccupied = true;
}

// Restores the empty look only; SquareOccupied and Selected keep their values.
void GridSquare::Deactivate() {
    IsDeactivating = false;
    Show(canCompleteLineImage, false);
    Show(hoverImage, false);
    Show(animationImage, false);
    Show(activeImage, false);
    Show(normalImage, true);
}

void GridSquare::DeactivateAnimation(engine::Color color) {
    IsDeactivating = true;
    Show(animationImage, true);
    Show(activeImage, false);
    if (!animationImage) return;
    engine::Image* image = animationImage.get();
    engine::Node* layer = image->node();
    engine::Ref<engine::Image> keep = animationImage;
    engine::Ref<engine::Image> line = canCompleteLineImage;
    // The turn and the colour change are joined, so both run over the same 1.4 seconds.
    engine::Tweens::Sequence()
        .Join(engine::Tweens::Rotate(layer, 360, SPIN_SECONDS).SetRelative())
        .Join(engine::Tweens::ColorTo(
            image, [image] { return image->color; }, [image](engine::Color c) { image->color = c; }, color,
            SPIN_SECONDS))
        .OnStart([line, keep] {
            Show(line, false);
            if (keep) keep->node()->SetLocalScale({0.75f, 0.75f, 0.75f});
        })
        .OnComplete([keep] {
            if (!keep) return;
            // Spin and colour are undone here, so the next clear starts upright and white.
            keep->node()->SetLocalRotation(0);
            keep->color = engine::Color::White();
        })
        .SetLink(image);
}

// Ends 0.66 seconds after its start (0.06 delay plus 0.6 shrink). Without an animation layer the
// returned tween is empty and Deactivate isn't called from here.
engine::Tween GridSquare::HideActiveImageAnimation(bool isNewBest) {
    if (!animationImage) return {};
    engine::Node* layer = animationImage->node();
    engine::Ref<engine::Node> newBest = animationNewBest;
    engine::Ref<engine::Image> keep = animationImage;
    return engine::Tweens::Scale(layer, 0.01f, SHRINK_SECONDS)
        .SetDelay(SHRINK_DELAY)
        .OnStart([isNewBest, newBest] {
            if (isNewBest && newBest) newBest->SetActive(true);
        })
        .OnComplete([this, keep] {
            Deactivate();
            if (!keep) return;
            keep->node()->SetActive(false);
            // Without this the layer would keep its 0.01 scale when it is next shown.
            keep->node()->SetLocalScale(engine::Vec3::One());
        })
        .SetLink(this);
}

engine::Tween GridSquare::ChangeToDisable() {
    if (!activeImage) return {};
    engine::Image* image = activeImage.get();
    const engine::Color hue = _blockColor;
    // The colour goes to the grey of the record's look; the hue fades with it, so the block
    // ends a true grey instead of a darker shade of its colour.
    return engine::Tweens::ColorTo(
               image, [image] { return image->color; }, [image](engine::Color c) { image->color = c; }, DISABLE_COLOR,
               DISABLE_SECONDS)
        .SetDelay(DISABLE_DELAY)
        .OnUpdate([image, hue] {
            // Progress is read from the red channel as it falls from 1 to 0.7: at 0.85 it is 0.15
            // / 0.3 = 0.5, so the tint is halfway from the hue to white. This relies on the layer
            // being white at the start.
            const float progress = (1.f - image->color.r) / (1.f - DISABLE_COLOR.r);
            image->SetTint(engine::Lerp(hue, engine::Color::White(), progress));
        });
}

// Both channels need resetting, because ChangeToDisable fades the tint to white as well as greying
// the colour.
void GridSquare::ResetActiveImageColor() {
    if (!activeImage) return;
    activeImage->color = engine::Color::White();
    activeImage->SetTint(_blockColor);
}

void GridSquare::SetBlockColor(engine::Color color) {
    // Stored even without an active layer; greying and its undo both read the hue from here.
    _blockColor = color;
    if (activeImage) activeImage->SetTint(color);
}

void GridSquare::OnShowCanCompleteLineImage(bool isShow) { Show(canCompleteLineImage, isShow); }

bool GridSquare::IsGridSquareOccupiedOrHovering() const {
    if (SquareOccupied) return true;
    return hoverImage && hoverImage->node()->activeSelf();
}

// Asking for true while the last fit signal was false hides the layer.
void GridSquare::SetHoverActive(bool onActive) { Show(hoverImage, _isShapeCanPlaced && onActive); }

void GridSquare::OnNotifyShapeCanBePlacedToGridSquare(bool canPlaced) {
    _isShapeCanPlaced = canPlaced;
    if (!SquareOccupied) SetHoverActive(Selected);
}

// With the trigger off during a popup, the square takes part in no overlaps until the popup
// closes.
void GridSquare::OnPopupShow(bool isPopupShowing) {
    if (auto* trigger = node()->GetComponent<engine::BoxTrigger>()) trigger->SetEnabled(!isPopupShowing);
}

void GridSquare::OnTriggerEnter2D(engine::BoxTrigger& other) {
    if (!IsPieceSquare(other)) return;
    if (SquareOccupied) {
        other.node()->GetComponent<ShapeSquare>()->SetOccupied();
        return;
    }
    Selected = true;
    SetHoverActive(true);
}

// Repeats the work of enter while the overlap lasts, so a square whose occupancy changes under a
// resting piece still gets the matching treatment.
void GridSquare::OnTriggerStay2D(engine::BoxTrigger& other) {
    if (!IsPieceSquare(other)) return;
    Selected = true;
    if (SquareOccupied) {
        other.node()->GetComponent<ShapeSquare>()->SetOccupied();
        return;
    }
    SetHoverActive(true);
}

void GridSquare::OnTriggerExit2D(engine::BoxTrigger& other) {
    if (!IsPieceSquare(other)) return;
    // Occupancy is tested at the moment of leaving: a square filled during the overlap takes this
    // branch, releasing the piece square's mark and leaving Selected alone.
    if (SquareOccupied) {
        other.node()->GetComponent<ShapeSquare>()->UnSetOccupied();
        return;
    }
    Selected = false;
    SetHoverActive(false);
}

}  // namespace tenfold
