#include "game/board/Shape.h"

#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/physics/BoxTrigger.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "game/board/ShapeData.h"
#include "game/board/ShapeSquare.h"
#include "game/state/GameData.h"
#include "game/state/GameEvents.h"
#include "game/state/GameManager.h"

namespace tenfold {
namespace {

constexpr const char* SLOT_NAMES[] = {"Shape1", "Shape2", "Shape3", "ShapeSaved"};

bool TutorialDone() { return GameManager::CurrentGameData && GameManager::CurrentGameData->isTutorialDone; }

void SetTrigger(engine::Node* node, bool enabled) {
    if (node == nullptr) return;
    if (auto* trigger = node->GetComponent<engine::BoxTrigger>()) trigger->SetEnabled(enabled);
}

}  // namespace

void Shape::Initialise() {
    if (_initialised) return;
    _initialised = true;
    _transform = node();
    _shapeNormalScale = node()->localScale();
    _startPosition = node()->localPosition();
    // The enclosing canvas; without one, the topmost ancestor (a canvas-sized root at the origin).
    engine::Node* canvas = node();
    for (engine::Node* n = node(); n != nullptr; n = n->parent()) {
        canvas = n;
        if (n->GetComponent<engine::Canvas>() != nullptr) break;
    }
    _canvas = canvas;
    _isClickRotateButton = false;
    _isShapeInValid = false;
}

void Shape::Awake() { Initialise(); }

void Shape::OnEnable() {
    GameEvents::SetShapeInActivate.Subscribe(this, &Shape::HideIfDropped);
    GameEvents::MoveShapeToStartPosition.Subscribe(this, &Shape::MoveShapeToStartPosition);
    GameEvents::OnPopupShow.Subscribe(this, &Shape::OnPopupShow);
}

void Shape::OnDisable() {
    GameEvents::SetShapeInActivate.Unsubscribe(this, &Shape::HideIfDropped);
    GameEvents::MoveShapeToStartPosition.Unsubscribe(this, &Shape::MoveShapeToStartPosition);
    GameEvents::OnPopupShow.Unsubscribe(this, &Shape::OnPopupShow);
    // Waits end with the node, as routines do, and so does the gesture: a hidden piece is
    // held by no finger.
    _dragCheckCount = 0;
    _longPressAt = -1;
    _isPickedUp = false;
}

void Shape::Update() {
    const double now = engine::Time::time() + engine::TIME_EPSILON;
    std::size_t kept = 0;
    std::size_t due = 0;
    for (std::size_t i = 0; i < _dragCheckCount; ++i) {
        if (_dragChecks[i] <= now) {
            ++due;
        } else {
            _dragChecks[kept++] = _dragChecks[i];
        }
    }
    _dragCheckCount = kept;
    for (std::size_t i = 0; i < due; ++i) RunDragCheck();
    if (_longPressAt >= 0 && _longPressAt <= now) {
        _longPressAt = -1;
        if (_isShapePressed) LongPress();
    }
}

int Shape::GetIndexOfShape() const {
    for (int i = 0; i < 4; ++i) {
        if (node()->name() == SLOT_NAMES[i]) return i;
    }
    return -1;
}

bool Shape::IsOnStartPosition() const {
    const engine::Vec3 d = node()->localPosition() - _startPosition;
    return d.x * d.x + d.y * d.y + d.z * d.z < START_POSITION_EPSILON_SQ;
}

bool Shape::IsAnyOfShapeSquareActive() const {
    for (const auto& square : _currentShape) {
        if (square && square->activeSelf()) return true;
    }
    return false;
}

void Shape::SetShapeInActivate() {
    if (IsOnStartPosition() || !IsAnyOfShapeSquareActive()) return;
    SetOwnTrigger(false);
    node()->SetActive(false);
    for (const auto& square : _currentShape) {
        if (square) square->SetActive(false);
    }
}

void Shape::HideIfDropped() {
    // The landed piece is the held one; a piece flying home or parking meanwhile is also away
    // from home, and hiding it would lose it.
    if (_isPickedUp) SetShapeInActivate();
}

void Shape::SetDisableShape() {
    _isShapeInValid = true;
    for (const auto& square : _currentShape) {
        if (square) square->GetComponent<ShapeSquare>()->SetDisable();
    }
}

void Shape::UnSetDisableShape() {
    _isShapeInValid = false;
    for (const auto& square : _currentShape) {
        if (square) square->GetComponent<ShapeSquare>()->UnSetDisable();
    }
}

void Shape::RequestNewShape(std::shared_ptr<const ShapeData> shapeData, bool isGenerateInFrameStorage,
                            std::shared_ptr<const ShapeData> shapeBeforeRotate,
                            std::shared_ptr<const ShapeData> shapeAfterRotate) {
    Initialise();
    StopMoves();
    _isJustRequestNewShape = true;
    node()->SetLocalPosition(_startPosition);
    CreateShape(std::move(shapeData), isGenerateInFrameStorage, std::move(shapeBeforeRotate),
                std::move(shapeAfterRotate));
}

void Shape::CreateShape(std::shared_ptr<const ShapeData> shapeData, bool isGenerateInFrameStorage,
                        std::shared_ptr<const ShapeData> shapeBeforeRotate,
                        std::shared_ptr<const ShapeData> shapeAfterRotate) {
    Initialise();
    if (!shapeData) {
        engine::Log::Error("Shape.CreateShape: no template for " + node()->name() + "; the slot stays as it is");
        return;
    }
    if (isGenerateInFrameStorage) {
        _before = std::move(shapeBeforeRotate);
        _after = std::move(shapeAfterRotate);
    } else {
        _before = shapeData;
        _after = shapeData;
    }
    _isShapeDragged = false;
    SetOwnTrigger(true);
    node()->SetActive(true);
    node()->SetLocalScale(_shapeNormalScale);
    node()->SetLocalRotation(0);
    BuildSquares(*shapeData);
    CurrentShapeData = std::move(shapeData);
    if (!isGenerateInFrameStorage) node()->SetLocalScale({NEW_SHAPE_SCALE, NEW_SHAPE_SCALE, NEW_SHAPE_SCALE});
    if (_isClickRotateButton) GameEvents::OnShowShapeIcon.Raise(GetIndexOfShape());
}

void Shape::BuildSquares(const ShapeData& shapeData) {
    _totalSquareNumber = GetNumberOfSquares(shapeData);
    while (static_cast<std::size_t>(_totalSquareNumber) >= _currentShape.size()) {
        if (!squareShapeImage) {
            engine::Log::Error("Shape: " + node()->name() + " has no square template");
            return;
        }
        engine::Node* square = engine::Instantiate(squareShapeImage, node());
        SetTrigger(square, !_isPopupShowing);
        _currentShape.emplace_back(square);
    }
    for (const auto& square : _currentShape) {
        square->SetPosition({0, 0, 0});
        square->SetLocalRotation(0);
        square->SetActive(false);
        square->GetComponent<ShapeSquare>()->ResetShapeSquare(_isShapeInValid);
    }
    const engine::Node& model = *_currentShape.front();
    const float w = model.sizeDelta().x * model.localScale().x + everySquareOffset;
    const float h = model.sizeDelta().y * model.localScale().y + everySquareOffset;
    const float columns = static_cast<float>(shapeData.columns);
    const float rows = static_cast<float>(shapeData.rows);
    std::size_t k = 0;
    for (int r = 0; r < shapeData.rows; ++r) {
        for (int c = 0; c < shapeData.columns; ++c) {
            if (!shapeData.Cell(r, c)) continue;
            engine::Node* square = _currentShape[k++].get();
            square->SetActive(true);
            auto* look = square->GetComponent<ShapeSquare>();
            look->ResetShapeSquare(_isShapeInValid);
            look->SetColor(shapeData.color);
            square->SetLocalPosition(
                {(static_cast<float>(c) - (columns - 1) / 2) * w, ((rows - 1) / 2 - static_cast<float>(r)) * h, 0});
        }
    }
}

int Shape::GetNumberOfSquares(const ShapeData& shapeData) {
    int count = 0;
    for (const ShapeData::Row& row : shapeData.board) {
        for (bool cell : row.columns) count += cell ? 1 : 0;
    }
    return count;
}

void Shape::UpdateShapeDataAfterRotate(std::shared_ptr<const ShapeData> shapeData) {
    _after = shapeData;
    CurrentShapeData = std::move(shapeData);
    GameEvents::OnRotateShapeComplete.Raise();
}

void Shape::OnShapeRotateCanPlaceInGrid() {
    if (_before == _after) return;
    engine::Log::Info("AAA -keys");
    GameEvents::OnRotateCompleteAndRemoveKeys.Raise(1);
}

void Shape::OnClickRotateButton(bool isClicked) {
    // The hold slot starts hidden, so it may not be initialised yet; initialising it later would
    // take it out of rotate mode again.
    Initialise();
    _isClickRotateButton = isClicked;
    if (!isClicked) ResetRotation();
    GameEvents::OnRotateShapeComplete.Raise();
}

void Shape::ResetRotation() {
    _quarterTurn.Kill();
    if (!_before || !_after || !node()->activeSelf()) return;
    _after = _before;
    _isShapeDragged = false;
    SetOwnTrigger(true);
    node()->SetActive(true);
    node()->SetLocalScale(_shapeNormalScale);
    node()->SetLocalRotation(0);
    BuildSquares(*_before);
    CurrentShapeData = _before;
}

void Shape::RotateAllChildrenShapeSquare() {
    engine::Sequence turn = engine::Tweens::Sequence();
    for (const auto& square : _currentShape) {
        if (square) turn.Join(square->GetComponent<ShapeSquare>()->RotateShapeSquare());
    }
}

void Shape::MoveShapeToStartPosition() {
    // A parking piece is bound for the hold frame; a second flight home would race the park.
    if (_park.IsActive()) return;
    _flyHome.Kill();
    // The growth of a pick-up released at once is moot: the flight scales the piece back.
    _selectScale.Kill();
    _flyHome = engine::Tweens::Sequence()
                   .Join(engine::Tweens::LocalMove(node(), _startPosition, MOVE_HOME_SECONDS))
                   .Join(engine::Tweens::Scale(node(), _shapeNormalScale, MOVE_HOME_SECONDS))
                   .OnComplete([this] {
                       if (_isClickRotateButton) GameEvents::OnShowShapeIcon.Raise(GetIndexOfShape());
                   })
                   .SetLink(this);
}

void Shape::MoveShapeToFrameStoragePosition() {
    // Whatever still moves the piece would fight the park, and a second park would carry the
    // slot's next piece into the hold after this one.
    StopMoves();
    _park = engine::Tweens::Sequence()
                .Join(engine::Tweens::LocalMove(node(), FRAME_STORAGE_POSITION, MOVE_HOME_SECONDS))
                .Join(engine::Tweens::Scale(node(), _shapeNormalScale, MOVE_HOME_SECONDS))
                .OnComplete([this] {
                    SetShapeInActivate();
                    GameEvents::ShapeSavedAnimationComplete.Raise(*this);
                    if (TutorialDone()) GameEvents::CheckRequestNewShapeWhenLastShapeDragToFrameStorage.Raise();
                })
                .SetLink(this);
}

void Shape::OnPopupShow(bool isPopupShowing) {
    _isPopupShowing = isPopupShowing;
    SetOwnTrigger(!isPopupShowing);
    for (const auto& square : _currentShape) SetTrigger(square.get(), !isPopupShowing);
}

void Shape::SetOwnTrigger(bool enabled) { SetTrigger(node(), enabled); }

void Shape::SetShapeSquareIsDragging(bool isDragging) {
    for (const auto& square : _currentShape) {
        if (!square) continue;
        auto* look = square->GetComponent<ShapeSquare>();
        if (isDragging) {
            look->SetDragging(_isShapeInValid);
        } else {
            look->UnSetDragging(_isShapeInValid);
        }
    }
}

bool Shape::IsTweening() const { return engine::Tweens::IsTweening(node()); }

void Shape::StopMoves() {
    // The sequences first: killing one of their members alone would let the sequence play on
    // and run its completion.
    _flyHome.Kill();
    _park.Kill();
    _quarterTurn.Kill();
    engine::Tweens::Kill(node());
    _dragCheckCount = 0;
    _longPressAt = -1;
    _isPickedUp = false;
}

bool Shape::TryGrab() {
    // A piece whose fly-home runs beside another tween (a deal's growth, a quarter turn) is at
    // home already, so killing the flight strands no piece away from home.
    _flyHome.Kill();
    return !IsTweening();
}

void Shape::FollowFinger(engine::Vec2 screen) {
    node()->SetPivot({0.5f, 0.5f});
    node()->SetAsLastSibling();
    engine::Vec2 p{};
    if (_canvas) engine::Canvas::ScreenPointToLocalPointInRectangle(*_canvas, screen, p);
    // The parent's x is added as a magnitude and its y ignored: the tray sits at x <= 0 under the
    // canvas, and `offset` carries the tray's height plus the float above the finger.
    const float x0 = node()->parent() != nullptr ? node()->parent()->localPosition().x : 0;
    node()->SetLocalPosition({std::fabs(x0) + p.x + offset.x, p.y + offset.y, 0});
}

engine::Vec2 Shape::ReleasePointFor(engine::Vec2 cell, float squareSize) const {
    const engine::Node* tray = node()->parent();
    if (!CurrentShapeData || tray == nullptr) return {};
    const ShapeData& shape = *CurrentShapeData;
    // The piece's centre from the cell, by the square layout at the held scale...
    const float step = (squareSize + everySquareOffset) * shapeSelectedScale.x;
    const engine::Vec2 centre{cell.x + static_cast<float>(shape.columns - 1) / 2 * step,
                              cell.y - static_cast<float>(shape.rows - 1) / 2 * step};
    // ...and the finger from the centre, by FollowFinger run backwards.
    const engine::Vec3 trayWorld = tray->position();
    const float x0 = tray->localPosition().x;
    return {centre.x - trayWorld.x - std::fabs(x0) - offset.x, centre.y - trayWorld.y - offset.y};
}

void Shape::PickUp(engine::Vec2 screen) {
    _selectScale = engine::Tweens::Scale(node(), shapeSelectedScale, SELECT_SECONDS);
    FollowFinger(screen);
    SetShapeSquareIsDragging(true);
}

void Shape::StartDragCheck() {
    if (_dragCheckCount < MAX_PENDING_CHECKS) _dragChecks[_dragCheckCount++] = engine::Time::time() + DRAG_CHECK_DELAY;
}

void Shape::RunDragCheck() {
    GameEvents::OnCheckShapeCanBePlacedOnGridWhenDragging.Raise();
    GameEvents::CheckIfCanCompleteLine.Raise();
}

void Shape::LongPress() {
    GameEvents::OnHideShapeIcon.Raise(GetIndexOfShape());
    _isShapeDragged = true;
    if (!TryGrab()) return;
    _isPickedUp = true;
    PickUp(_lastPointer);
}

void Shape::QuarterTurn() {
    GameEvents::OnClickShape.Raise(GetIndexOfShape());
    _quarterTurn =
        engine::Tweens::Rotate(node(), node()->localRotation() - 90, ROTATE_SECONDS, engine::RotateMode::Shortest)
            .OnComplete([this] {
                if (CurrentShapeData) GameEvents::OnRotateShape.Raise(*this, *CurrentShapeData);
                RotateAllChildrenShapeSquare();
            })
            .SetLink(this);
}

void Shape::OnPointerDown(const engine::PointerEventData& eventData) {
    _lastPointer = eventData.position;
    // Whatever an earlier gesture left pending belongs to it.
    _dragCheckCount = 0;
    if (!_isClickRotateButton) {
        if (!TryGrab()) return;
        _isPickedUp = true;
        PickUp(eventData.position);
        return;
    }
    // A press starts a new gesture: a drag that ended without a click must not make this one
    // count as a drag too.
    _isShapePressed = true;
    _isShapeDragged = false;
    _longPressAt = engine::Time::time() + LONG_PRESS_SECONDS;
}

void Shape::OnBeginDrag(const engine::PointerEventData& eventData) {
    _lastPointer = eventData.position;
    if (_isClickRotateButton) {
        GameEvents::OnHideShapeIcon.Raise(GetIndexOfShape());
        _isShapeDragged = true;
        if (!_isPickedUp && !TryGrab()) return;
        _isPickedUp = true;
        _selectScale = engine::Tweens::Scale(node(), shapeSelectedScale, SELECT_SECONDS);
        FollowFinger(eventData.position);
        SetShapeSquareIsDragging(true);
        return;
    }
    if (!_isPickedUp) return;
    _selectScale = engine::Tweens::Scale(node(), shapeSelectedScale, SELECT_SECONDS);
    SetShapeSquareIsDragging(true);
}

void Shape::OnDrag(const engine::PointerEventData& eventData) {
    _lastPointer = eventData.position;
    if (_isClickRotateButton) _isShapeDragged = true;
    if (!_isPickedUp) return;
    StartDragCheck();
    FollowFinger(eventData.position);
    SetShapeSquareIsDragging(true);
}

void Shape::OnPointerUp(const engine::PointerEventData& /*eventData*/) {
    if (_isClickRotateButton) {
        _isShapePressed = false;
        _longPressAt = -1;
    }
    // A release whose gesture never picked the piece up (ignored press, a tap in rotate mode)
    // drops nothing: the board would test whatever piece happens to be away from home.
    if (!_isPickedUp) return;
    // The drop decides on the piece where it is now; a check still pending would mark lines
    // for a place the piece has left.
    _dragCheckCount = 0;
    GameEvents::CheckIfShapeCanBePlaced.Raise();
    _isPickedUp = false;
    SetShapeSquareIsDragging(false);
}

void Shape::OnPointerClick(const engine::PointerEventData& /*eventData*/) {
    if (!_isClickRotateButton) return;
    if (_isShapeDragged) {
        _isShapeDragged = false;
        return;
    }
    if (_isJustRequestNewShape) {
        _isJustRequestNewShape = false;
        return;
    }
    if (IsTweening()) return;
    QuarterTurn();
}

}  // namespace tenfold
