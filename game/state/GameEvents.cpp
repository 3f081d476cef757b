/*
 * Applies one operation to every event of the hub, either dropping its bindings or adding up their
 * number. Both public functions pass a generic lambda to one hand-written list of the events, so
 * they cover the same set.
 */
#include "game/state/GameEvents.h"

namespace tenfold {
namespace {

// The events differ in argument types and so share no common type to loop over; f must accept each
// of them, hence the auto& lambdas. An event added to the header must also be listed here: the
// compiler does not notice an omission, and ClearAll and CountAll would both skip it.
template <typename F>
void ForEachEvent(F&& f) {
    f(GameEvents::OnGameDataLoaded);
    f(GameEvents::OnAddKey);
    f(GameEvents::CheckIfShapeCanBePlaced);
    f(GameEvents::CheckIfCanCompleteLine);
    f(GameEvents::MoveShapeToStartPosition);
    f(GameEvents::RequestNewShapes);
    f(GameEvents::SetShapeInActivate);
    f(GameEvents::GetScore);
    f(GameEvents::ShapeSavedAnimationComplete);
    f(GameEvents::CheckRequestNewShapeWhenLastShapeDragToFrameStorage);
    f(GameEvents::OnCheckShapeCanBePlacedOnGridWhenDragging);
    f(GameEvents::OnNotifyShapeCanBePlacedToGridSquare);
    f(GameEvents::OnCheckGameOver);
    f(GameEvents::GameOver);
    f(GameEvents::OnClickShape);
    f(GameEvents::OnShowShapeIcon);
    f(GameEvents::OnHideShapeIcon);
    f(GameEvents::OnHighScore);
    f(GameEvents::OnRotateShape);
    f(GameEvents::OnRotateShapeComplete);
    f(GameEvents::OnRotateCompleteAndRemoveKeys);
    f(GameEvents::OnPopupShow);
    f(GameEvents::OnTriggerProgressChestOpenAnimation);
    f(GameEvents::OnTriggerProgressCupOpenAnimation);
    f(GameEvents::OnNewBest);
    f(GameEvents::PlaySound);
    f(GameEvents::OnToggleSound);
    f(GameEvents::OnToggleMusic);
    f(GameEvents::OnShowCompleteLineScore);
    f(GameEvents::OnRotateChange);
    f(GameEvents::OnKeyChange);
    f(GameEvents::OnShowAddKeyAnimation);
    f(GameEvents::OnShowAddRotateAnimation);
    f(GameEvents::OnShowHand);
    f(GameEvents::OnPunchHand);
    f(GameEvents::OnHideHand);
    f(GameEvents::OnShowLetsStart);
    f(GameEvents::OnHideLetsStart);
    f(GameEvents::OnShowRatingPopup);
    f(GameEvents::OnUpdateCheckinUI);
    f(GameEvents::OnCheckinReceveChange);
    f(GameEvents::OnReviveEnd);
    f(GameEvents::OnRandomEatBlockWhenReviveCompleted);
    f(GameEvents::OnNewBestSkin);
}

}  // namespace

void GameEvents::ClearAll() {
    // A raise already under way holds its own reference to the old list, so it still calls the
    // remaining bindings; later raises find none.
    ForEachEvent([](auto& event) { event.Clear(); });
}

std::size_t GameEvents::CountAll() {
    std::size_t total = 0;
    // Counts bindings, not receivers: one handler subscribed twice to one event and once to
    // another adds 3. An event without a list adds 0.
    ForEachEvent([&total](const auto& event) { total += event.Count(); });
    return total;
}

}  // namespace tenfold
