#pragma once
// The board: 10 x 10 squares built from the record when it has been loaded, and the rule engine
// that runs on them.
//
// A piece is matched to squares by trigger overlap, never by arithmetic: while a piece is dragged
// every board square under one of its squares has Selected set (GridSquare). A drop lands when
// the number of squares that are free for a drop - Selected, not SquareOccupied, not
// IsDeactivating and, in the tutorial, allowed at the step - equals the piece's square count.
// Only the dead-board test works from template cells, and it is exhaustive: every piece, every
// placement box, every time (no caching; at most 4 x 100 boxes).
//
// Invariant: _gridStatus is the record's own list (GameData.gridStatus) and mirrors SquareOccupied
// of the 100 squares: set at a landing, cleared when a clear starts. The record is written at each
// landing, before the clear; the points event that follows writes the clear.
//
// Every drop, landed or refused, first hides the line preview (a release may come before the
// drag check that would have moved it). The dead-board test (OnCheckGameOver) runs after each
// landing, each parking that deals no new tray, and after a deal or a restore (the tray's
// delayed test). It raises GameOver once per dead position (board and tray): a second test of
// the same position, such as the delayed test after the deal that a landing's own test already
// found dead, raises nothing.
//
// Line points by lines completed in one drop: 1: 30, 2: 50, 3: 100, 4: 250, 5 or more: 500.
//
// Subscribes, while enabled: OnCheckGameOver, OnGameDataLoaded, CheckIfShapeCanBePlaced,
// CheckIfCanCompleteLine, OnCheckShapeCanBePlacedOnGridWhenDragging, OnRotateShapeComplete,
// CheckRequestNewShapeWhenLastShapeDragToFrameStorage, OnRandomEatBlockWhenReviveCompleted,
// OnNewBestSkin.
#include <array>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"

namespace engine {
class Node;
class Routine;
}  // namespace engine

namespace tenfold {

class ComboController;
class FrameStorageShape;
class GridIndicator;
class GridSquare;
class Shape;
class ShapeStorage;

class Grid : public engine::Component {
public:
    // Set by the scene.
    engine::Ref<ShapeStorage> shapeStorage;
    int columns = 10;
    int rows = 10;
    engine::Prefab gridSquare;
    engine::Ref<FrameStorageShape> frameStorageShape;
    engine::Ref<ComboController> comboController;
    engine::Ref<engine::Node> rotateButton;

    // Where the tutorial hand points: the centroid of the free allowed squares of the step (world).
    static inline engine::Vec3 TUTORIAL_TARGER_POSITION_GRID{};

    engine::Vec2 startPosition{0, 0};       // position of square 0, computed
    engine::Vec2 gridSquareSize{100, 100};  // square size before scaling
    float squareScale = 0.5f;
    float everySquareOffset = 0;  // gap between neighbouring squares
    bool newBestInSession = false;
    // Hue of squares restored from the record, which keeps no colours.
    engine::Color restoredBlockColor = engine::Color::White();
    const std::array<engine::Color, 4> defaultCompleteColors{{
        {1, 0.2311321f, 0.2742461f, 1},
        {0.2313725f, 1, 0.2852896f, 1},
        {0.8983217f, 0.2313725f, 1, 1},
        {0.1556604f, 1, 1, 1},
    }};

    // --- building, once per scene load ---
    void GenerateGrid();
    void CreateGrid();
    void CalculateStartPosition();
    void SpawnGridSquares();
    void SetGridSquarePositions();
    void RestoreGridSquareState();
    // Sizes one square and each of its direct children to gridSquareSize.
    void ResizeGridSquare(engine::Node& square) const;

    // --- hub handlers ---
    void OnGameDataLoaded();
    void OnNewBestSkin() { newBestInSession = true; }
    void CheckIfShapeCanBePlaced();
    void OnCheckShapeCanBePlacedOnGridWhenDragging();
    void CheckIfCanCompleteLine();
    void OnCheckGameOver();
    void OnRotateShapeComplete();
    void CheckRequestNewShapeWhenLastShapeDragToFrameStorage();
    void OnRandomEatBlockWhenReviveCompleted();

    // --- rules ---
    int CheckOnCompleteLine();
    // Clears every complete line among `data` (all collected first, so a square where a full row
    // meets a full column is cleared once in state and animated twice); returns their number.
    int CheckIfSquaresAreCompleted(std::span<const std::array<int, 10>> data);
    std::pair<int, int> CheckValidShape();
    bool CheckIfShapeCanBePlaceOnGrid(const Shape& currentShape);
    // Every placement box of a columns x rows template, top-left first, left to right, then down;
    // each box is columns x rows square indices, row by row. Written into one reused flat buffer:
    // box b occupies [b x columns x rows, (b + 1) x columns x rows).
    const std::vector<int>& GetAllSquaresCombination(int columns, int rows);
    void RunAnimationGridSquareWhenGameOver();
    std::tuple<bool, int, int, int> GetRandomLine();
    void EatBlock();
    static int LinePoints(int lines);

    // --- tutorial ---
    // Points the hand for the current step: from the tray piece to the centroid of the free
    // allowed squares (TUTORIAL_TARGER_POSITION_GRID), at the rotate button (step 4) or to the
    // hold frame (step 5).
    void TriggerShowHandTutorial();
    // Hides the hand, waits waitingTime seconds (game time), then loads the next step's board and
    // piece, or after the last step marks the tutorial done and reloads the scene. A call while
    // an earlier wait runs is ignored.
    void TutorialNextStep(float waitingTime);

    // --- reading the board (tests, the autoplay bot) ---
    const std::vector<engine::Ref<GridSquare>>& GridSquares() const { return _gridSquares; }
    GridSquare* GetGridSquare(int index) const;
    const std::shared_ptr<std::vector<bool>>& GridStatus() const { return _gridStatus; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine TutorialNextStepRoutine(float waitingTime);
    // Step 3 of a clear, shared by line completion and the revive clear: the clearing effect on
    // every square of every line, then the squares free in state.
    void ClearLines(std::span<const std::array<int, 10>> lines, engine::Color color);
    bool IsFreeForDrop(const GridSquare& square) const;
    int CountSelectedFree() const;
    int CountTrayPiecesRemaining() const;
    // The hold slot takes a parked piece: not occupied and no piece parking into it.
    bool IsHoldSlotFree() const;
    // Hides the gold "line will complete" mark on every square.
    void HideLinePreview();
    void TakeRecordGrid();
    // The board's occupied squares and the template shown in each piece slot, as one key.
    std::string PositionKey() const;

    engine::Vec2 _offset{};
    std::vector<engine::Ref<GridSquare>> _gridSquares;
    std::shared_ptr<std::vector<bool>> _gridStatus;
    engine::Ref<GridIndicator> _gridIndicator;
    std::vector<int> _combinations;
    std::vector<int> _dropped;
    bool _isTutorialStepEnding = false;  // a TutorialNextStep wait is running
    // The position (PositionKey) GameOver was last raised for; empty while the board has moves.
    // One dead position gives one GameOver, however many tests find it and in whatever order.
    std::string _gameOverPosition;
};

}  // namespace tenfold
