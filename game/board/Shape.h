#pragma once
// A piece slot: one of the four piece nodes "Shape1", "Shape2", "Shape3" (the tray) and
// "ShapeSaved" (the hold slot). It turns a template into square nodes laid out around its own
// origin, follows the finger while held, flies home, parks in the hold slot and turns a quarter
// turn in rotate mode. Whether a drop lands is the board's decision.
//
// States: at home (on _startPosition), held (away from home, following the finger), flying home
// or parking (tweening), gone (node hidden after landing or parking). An empty slot is a hidden
// node.
//
// Squares: the pool `_currentShape` only grows and always holds at least TotalSquareNumber + 1
// squares; the first TotalSquareNumber are shown. Square (r, c) of a C x R template sits at
//   x = (c - (C - 1) / 2) x (W + everySquareOffset),  y = ((R - 1) / 2 - r) x (H + everySquareOffset)
// in the piece's space, W x H being the square template's size times its scale.
//
// Rotation record: _shapeBeforeRotate is the template the piece was dealt with, _shapeAfterRotate
// the one after the player's quarter turns (identity comparison: a full turn back costs nothing).
// A quarter turn turns the node by -90 degrees and its squares by +90 each, so images stay upright
// while the squares' places turn; the new template describes the same cells.
//
// Gestures (forwarded by ShapeTouchArea). A gesture picks the piece up at most once ("grab"):
//   normal mode  down: grab; drag start: grow + dragging look; drag step: drag check, follow;
//                up: CheckIfShapeCanBePlaced, dragging look off; click: nothing
//   rotate mode  down: pressed, long press after 0.3 s (hide the icon, dragged, grab);
//                drag start: hide the icon, dragged, grab; drag step: dragged, follow;
//                up: CheckIfShapeCanBePlaced when grabbed; click: quarter turn unless the gesture
//                was a drag, the piece was just dealt, or it is tweening
// A grab takes the piece out of its fly-home and is refused while any other tween moves it
// (parking, a deal's growth, a quarter turn). Drag steps and the release of a gesture that did
// not grab the piece change nothing: only a grabbed piece follows the finger, is the board's
// selected piece (IsHeld) and has its drop tested.
// The drag check raises OnCheckShapeCanBePlacedOnGridWhenDragging and CheckIfCanCompleteLine
// DRAG_CHECK_DELAY after each drag step (several may be pending at once); a release, a new
// press, a deal or a park cancels the pending ones.
//
// Dealing (RequestNewShape) and parking stop every move still running on the slot (fly-home,
// park, quarter turn, growth) and end its gesture; a parking piece ignores the fly-home.
//
// Subscribes SetShapeInActivate (HideIfDropped), MoveShapeToStartPosition and OnPopupShow while
// enabled.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {
class Node;
struct PointerEventData;
}  // namespace engine

namespace tenfold {

class ShapeData;
class ShapeSquare;

class Shape : public engine::Component {
public:
    static constexpr float SELECT_SECONDS = 0.1f;
    static constexpr float MOVE_HOME_SECONDS = 0.25f;
    static constexpr float ROTATE_SECONDS = 0.1f;
    static constexpr float LONG_PRESS_SECONDS = 0.3f;
    static constexpr float DRAG_CHECK_DELAY = 0.05f;
    static constexpr float NEW_SHAPE_SCALE = 0.01f;
    // Where a parked piece goes: the hold frame, in the tray's space.
    static constexpr engine::Vec3 FRAME_STORAGE_POSITION{485.5f, 0, 0};
    // Start position tolerance: squared distance below this counts as home.
    static constexpr float START_POSITION_EPSILON_SQ = 9.9999994e-11f;

    // Set by the scene.
    engine::Prefab squareShapeImage;
    engine::Vec3 shapeSelectedScale = engine::Vec3::One();
    engine::Vec2 offset{0, 900};
    float everySquareOffset = 0;
    bool IsShapeSaved = false;

    std::shared_ptr<const ShapeData> CurrentShapeData;
    int TotalSquareNumber() const { return _totalSquareNumber; }
    const std::shared_ptr<const ShapeData>& _shapeBeforeRotate() const { return _before; }
    const std::shared_ptr<const ShapeData>& _shapeAfterRotate() const { return _after; }
    bool IsClickRotateButton() const { return _isClickRotateButton; }
    bool IsShapeInValid() const { return _isShapeInValid; }
    // A gesture has picked the piece up and not yet released it.
    bool IsHeld() const { return _isPickedUp; }
    // On its way into the hold slot (MoveShapeToFrameStoragePosition until it completes).
    bool IsParking() const { return _park.IsActive(); }
    engine::Vec3 StartPosition() const { return _startPosition; }
    const std::vector<engine::Ref<engine::Node>>& Squares() const { return _currentShape; }

    // 0..3 by node name ("Shape1", "Shape2", "Shape3", "ShapeSaved"), -1 for any other name.
    int GetIndexOfShape() const;
    bool IsOnStartPosition() const;
    bool IsAnyOfShapeSquareActive() const;
    // Hides the piece when it is away from home and shows a square.
    void SetShapeInActivate();
    // The landing's broadcast: only the held piece is the one that landed.
    void HideIfDropped();
    void SetDisableShape();
    void UnSetDisableShape();
    void RequestNewShape(std::shared_ptr<const ShapeData> shapeData, bool isGenerateInFrameStorage,
                         std::shared_ptr<const ShapeData> shapeBeforeRotate,
                         std::shared_ptr<const ShapeData> shapeAfterRotate);
    void CreateShape(std::shared_ptr<const ShapeData> shapeData, bool isGenerateInFrameStorage,
                     std::shared_ptr<const ShapeData> shapeBeforeRotate,
                     std::shared_ptr<const ShapeData> shapeAfterRotate);
    static int GetNumberOfSquares(const ShapeData& shapeData);
    void UpdateShapeDataAfterRotate(std::shared_ptr<const ShapeData> shapeData);
    void OnShapeRotateCanPlaceInGrid();
    void OnClickRotateButton(bool isClicked);
    void ResetRotation();
    void RotateAllChildrenShapeSquare();
    void MoveShapeToStartPosition();
    void MoveShapeToFrameStoragePosition();
    void OnPopupShow(bool isPopupShowing);
    void SetShapeSquareIsDragging(bool isDragging);
    // The follow rule and the square layout inverted: the canvas point where the finger holding
    // this piece must rest (for at least one frame, so the overlap pass has seen it) for the
    // top-left cell of its current template box to sit on `cell`, a canvas point such as a board
    // square's centre. `squareSize` is the side of a piece square in the piece's own units (the
    // scene's square template). It assumes what the follow rule assumes: the tray is unscaled and unrotated under
    // a canvas at the origin, and the held piece has grown to shapeSelectedScale. {0, 0} when
    // the piece holds no template or has no parent.
    engine::Vec2 ReleasePointFor(engine::Vec2 cell, float squareSize) const;

    // Pointer handlers (ShapeTouchArea forwards to these).
    void OnPointerDown(const engine::PointerEventData& eventData);
    void OnPointerUp(const engine::PointerEventData& eventData);
    void OnPointerClick(const engine::PointerEventData& eventData);
    void OnBeginDrag(const engine::PointerEventData& eventData);
    void OnDrag(const engine::PointerEventData& eventData);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // The "when created" values; runs at Awake, or at the first call that needs them if the
    // slot is still hidden then.
    void Initialise();
    void BuildSquares(const ShapeData& shapeData);
    void SetOwnTrigger(bool enabled);
    void PickUp(engine::Vec2 screen);
    void FollowFinger(engine::Vec2 screen);
    void StartDragCheck();
    void RunDragCheck();
    void LongPress();
    void QuarterTurn();
    bool IsTweening() const;
    // Kills the fly-home, the park, the quarter turn and any loose tween of the node, and ends
    // the gesture and its pending checks.
    void StopMoves();
    // The grab rule: true when the piece may be picked up now (its fly-home, if any, killed).
    bool TryGrab();

    bool _initialised = false;
    int _totalSquareNumber = 0;
    std::vector<engine::Ref<engine::Node>> _currentShape;
    engine::Ref<engine::Node> _transform;
    engine::Ref<engine::Node> _canvas;
    engine::Vec3 _startPosition{};
    engine::Vec3 _shapeNormalScale = engine::Vec3::One();
    bool _isClickRotateButton = false;
    bool _isShapeInValid = false;
    std::shared_ptr<const ShapeData> _before;
    std::shared_ptr<const ShapeData> _after;
    bool _isShapePressed = false;
    bool _isShapeDragged = false;
    bool _isJustRequestNewShape = false;
    bool _isPopupShowing = false;
    bool _isPickedUp = false;  // see IsHeld

    // Pending drag checks and the long press, as game-time deadlines (no allocation per step).
    static constexpr std::size_t MAX_PENDING_CHECKS = 16;
    std::array<double, MAX_PENDING_CHECKS> _dragChecks{};
    std::size_t _dragCheckCount = 0;
    double _longPressAt = -1;
    engine::Vec2 _lastPointer{};
    // The quarter turn under way; undoing the rotations stops it, or it would finish turning
    // the piece after the undo.
    engine::Tween _quarterTurn;
    // The flights the slot may have under way, and the growth of a pick-up: a grab ends the
    // fly-home, a deal or a park ends them all.
    engine::Sequence _flyHome;
    engine::Sequence _park;
    engine::Tween _selectScale;
};

}  // namespace tenfold
