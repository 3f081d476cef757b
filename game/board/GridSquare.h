#pragma once
// One square of the board. It shows its state through stacked image layers (children of its
// node, drawn in this order) and learns from trigger overlaps that a dragged piece square is
// above it.
//
//   look                shown layers                       flags
//   empty               normal                             SquareOccupied false
//   preview             normal + hover                     empty, under a dragged piece that fits
//   occupied            normal + active                    SquareOccupied and Selected true
//   line-will-complete  canCompleteLine over the current look
//   clearing            normal + animation (active hidden) IsDeactivating true
//   greyed              occupied, active layer tinted grey after game over
//
// The active layer's colour is the grey-out channel (white = as drawn); the hue of the piece
// that landed here is kept in the layer's tint, so greying and its undo never lose it.
//
// Overlaps count only when the other trigger belongs to a piece square (ShapeSquare):
//   enter/stay on an empty square: Selected = true, hover per the last fit signal
//   leave on an empty square:      Selected = false, hover off
//   stay on an occupied square:    Selected = true (harmless: every count also asks !SquareOccupied)
//
// Subscribes OnNotifyShapeCanBePlacedToGridSquare and OnPopupShow while enabled.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"

namespace engine {
class BoxTrigger;
class Image;
class Node;
}  // namespace engine

namespace tenfold {

class GridSquare : public engine::Component {
public:
    static constexpr engine::Color DISABLE_COLOR{0.7f, 0.7f, 0.7f, 1};
    static constexpr float DISABLE_SECONDS = 0.7f;
    static constexpr float DISABLE_DELAY = 0.015f;
    static constexpr float SPIN_SECONDS = 1.4f;
    static constexpr float SHRINK_SECONDS = 0.6f;
    static constexpr float SHRINK_DELAY = 0.06f;

    // Set by the scene.
    engine::Ref<engine::Image> hoverImage;
    engine::Ref<engine::Image> animationImage;
    engine::Ref<engine::Image> activeImage;
    engine::Ref<engine::Image> normalImage;
    engine::Ref<engine::Image> canCompleteLineImage;
    engine::Ref<engine::Node> animationNewBest;
    std::vector<engine::SpritePtr> normalImages;

    bool Selected = false;
    int SquareIndex = 0;
    bool SquareOccupied = false;
    bool IsDeactivating = false;
    bool TutorialProccessingCanPlace = false;

    void SetImage(bool setFirstImage);
    void ActivateSquare();
    void Deactivate();
    void DeactivateAnimation(engine::Color color);
    engine::Tween HideActiveImageAnimation(bool isNewBest);
    engine::Tween ChangeToDisable();
    // Undoes the game-over grey at once (the revive clear).
    void ResetActiveImageColor();
    // The hue of the block shown by the active layer.
    void SetBlockColor(engine::Color color);
    void OnShowCanCompleteLineImage(bool isShow);
    bool IsGridSquareOccupiedOrHovering() const;
    void SetHoverActive(bool onActive);
    // Also refreshes the hover layer of a selected empty square at once, so the line preview that
    // follows the fit signal in the same drag check sees the preview it implies.
    void OnNotifyShapeCanBePlacedToGridSquare(bool canPlaced);
    void OnPopupShow(bool isPopupShowing);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter2D(engine::BoxTrigger& other) override;
    void OnTriggerStay2D(engine::BoxTrigger& other) override;
    void OnTriggerExit2D(engine::BoxTrigger& other) override;

private:
    static bool IsPieceSquare(const engine::BoxTrigger& other);
    static void Show(const engine::Ref<engine::Image>& layer, bool shown);

    bool _isShapeCanPlaced = false;
    engine::Color _blockColor = engine::Color::White();
};

}  // namespace tenfold
