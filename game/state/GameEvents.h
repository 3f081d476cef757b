#pragma once
// The event hub: the one place where the scene components meet without holding references to
// each other. Components subscribe when they are enabled and unsubscribe when they are disabled;
// see GameEvent for the rules of raising. Main thread only.
//
// Argument types: int is std::int32_t, long is std::int64_t, positions are world units. Pieces and
// piece templates travel by reference; a template is never changed by a handler.
#include <cstdint>
#include <string>

#include "engine/Math.h"
#include "game/state/GameEvent.h"

namespace tenfold {

class Shape;
class ShapeData;

class GameEvents {
public:
    GameEvents() = delete;

    static inline GameEvent<> OnGameDataLoaded;
    static inline GameEvent<std::int64_t /*keys*/> OnAddKey;
    static inline GameEvent<> CheckIfShapeCanBePlaced;
    static inline GameEvent<> CheckIfCanCompleteLine;
    static inline GameEvent<> MoveShapeToStartPosition;
    static inline GameEvent<> RequestNewShapes;
    static inline GameEvent<> SetShapeInActivate;
    static inline GameEvent<std::int32_t /*score*/> GetScore;
    static inline GameEvent<Shape& /*shapeToSave*/> ShapeSavedAnimationComplete;
    static inline GameEvent<> CheckRequestNewShapeWhenLastShapeDragToFrameStorage;
    static inline GameEvent<> OnCheckShapeCanBePlacedOnGridWhenDragging;
    static inline GameEvent<bool /*canPlaced*/> OnNotifyShapeCanBePlacedToGridSquare;
    static inline GameEvent<> OnCheckGameOver;
    static inline GameEvent<> GameOver;
    static inline GameEvent<std::int32_t /*index: piece slot 0..3*/> OnClickShape;
    static inline GameEvent<std::int32_t /*index*/> OnShowShapeIcon;
    static inline GameEvent<std::int32_t /*index*/> OnHideShapeIcon;
    static inline GameEvent<std::int64_t /*newHighScore*/, bool /*isInitLoad*/> OnHighScore;
    static inline GameEvent<Shape& /*shapeRotate*/, const ShapeData& /*shapeDataRotate*/> OnRotateShape;
    static inline GameEvent<> OnRotateShapeComplete;
    static inline GameEvent<std::int32_t /*numberKeysRemove*/> OnRotateCompleteAndRemoveKeys;
    static inline GameEvent<bool /*isPopupShowing*/> OnPopupShow;
    static inline GameEvent<const std::string& /*chestName*/, std::int32_t /*numberKey*/>
        OnTriggerProgressChestOpenAnimation;
    static inline GameEvent<std::int32_t /*numberKey*/> OnTriggerProgressCupOpenAnimation;
    static inline GameEvent<> OnNewBest;
    static inline GameEvent<const std::string& /*name*/, float /*volume*/, bool /*isLoop*/> PlaySound;
    static inline GameEvent<> OnToggleSound;
    static inline GameEvent<> OnToggleMusic;
    static inline GameEvent<engine::Vec3 /*position*/, std::int32_t /*score*/> OnShowCompleteLineScore;
    static inline GameEvent<> OnRotateChange;
    static inline GameEvent<> OnKeyChange;
    static inline GameEvent<std::int32_t /*keyNumber*/> OnShowAddKeyAnimation;
    static inline GameEvent<std::int32_t /*rotateNumber*/> OnShowAddRotateAnimation;
    static inline GameEvent<engine::Vec3 /*startPositon*/, engine::Vec3 /*endPosition*/> OnShowHand;
    static inline GameEvent<engine::Vec3 /*position*/> OnPunchHand;
    static inline GameEvent<> OnHideHand;
    static inline GameEvent<> OnShowLetsStart;
    static inline GameEvent<> OnHideLetsStart;
    static inline GameEvent<> OnShowRatingPopup;
    static inline GameEvent<> OnUpdateCheckinUI;
    static inline GameEvent<> OnCheckinReceveChange;
    static inline GameEvent<> OnReviveEnd;
    static inline GameEvent<> OnRandomEatBlockWhenReviveCompleted;
    static inline GameEvent<> OnNewBestSkin;

    // Drops every binding of every event. For tests and for shutting down; a running game never
    // needs it, since components unsubscribe on disable.
    static void ClearAll();
    // Total bindings over all events: a test can check that a scene left no subscriber behind.
    static std::size_t CountAll();
};

}  // namespace tenfold
