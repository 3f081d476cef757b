/*
 * Turns the score in the live record into a level and a place on its bar, then drives the slider,
 * chests and cup from that. Both events lead to CalculateProgress and differ only in the flag that
 * tells a load from new points. The order within a pass matters: a changed level goes to
 * GameManager first, then progress is computed, and only then do the slider and the chests read
 * it.
 */
#include "game/progression/ProgressController.h"

#include "engine/Node.h"
#include "engine/ui/Slider.h"
#include "game/progression/ChestHandler.h"
#include "game/progression/CupHandler.h"
#include "game/state/GameData.h"
#include "game/state/GameEvents.h"
#include "game/state/GameManager.h"

namespace tenfold {

std::int32_t ProgressController::LevelOf(std::int64_t score, std::int32_t threshold) {
    if (threshold <= 0) return 1;
    // Each level's width is at most 2^31 - 1 points within the record's limits (threshold 1000,
    // levels below 2,000,000); the product is taken in 64 bits all the same.
    std::int64_t end = 0;
    std::int32_t level = 0;
    // With threshold 1000 the ends are 1000, 3000, 6000: a score of 2999 stops at level 2, and
    // 3000 goes on to level 3.
    do {
        ++level;
        end += static_cast<std::int64_t>(threshold) * level;
    } while (end <= score);
    return level;
}

double ProgressController::LevelStart(std::int32_t level, std::int32_t threshold) {
    const std::int64_t l = level;
    // One of l and l - 1 is even, so the halving is exact; level 3 at threshold 1000 starts at
    // 3000.
    return static_cast<double>(threshold * (l * (l - 1) / 2));
}

void ProgressController::Awake() { slider = node()->GetComponent<engine::Slider>(); }

void ProgressController::OnEnable() {
    GameEvents::GetScore.Subscribe(this, &ProgressController::GetScore);
    GameEvents::OnGameDataLoaded.Subscribe(this, &ProgressController::OnGameDataLoaded);
}

void ProgressController::OnDisable() {
    GameEvents::GetScore.Unsubscribe(this, &ProgressController::GetScore);
    GameEvents::OnGameDataLoaded.Unsubscribe(this, &ProgressController::OnGameDataLoaded);
}

void ProgressController::GetScore(std::int32_t /*points*/) { CalculateProgress(false); }

void ProgressController::OnGameDataLoaded() { CalculateProgress(true); }

std::int32_t ProgressController::CalculateLevel() const {
    const GameData& d = *GameManager::CurrentGameData;
    return LevelOf(d.currentScore, d.progressThreshold);
}

double ProgressController::RemoveScoreLevelBefore() const {
    const GameData& d = *GameManager::CurrentGameData;
    return LevelStart(d.level, d.progressThreshold);
}

void ProgressController::CalculateProgress(bool initLoad) {
    if (!GameManager::CurrentGameData) return;
    const GameData& d = *GameManager::CurrentGameData;
    const std::int32_t level = CalculateLevel();
    // Comes before UpdateChestStatus, which reads the level from the record and not from this
    // local.
    if (level != d.level) GameManager::UpdateLevel(level);
    const double width = static_cast<double>(static_cast<std::int64_t>(level) * d.progressThreshold);
    // Score 4500 at threshold 1000 is level 3: (4500 - 3000) / 3000 = 0.5.
    progress = (static_cast<double>(d.currentScore) - LevelStart(level, d.progressThreshold)) / width;
    UpdateProgressUI();
    UpdateChestStatus(initLoad);
}

void ProgressController::UpdateProgressUI() {
    if (slider) slider->SetValue(static_cast<float>(progress));
}

void ProgressController::UpdateChestStatus(bool initLoad) {
    if (progress >= 1) return;
    if (progress >= TWO_THIRDS) {
        if (chest2) chest2->OpenChest(initLoad);
        // One branch runs per pass, so a load past two thirds has to open the first chest here.
        if (initLoad && chest1) chest1->OpenChest(true);
    } else if (progress >= ONE_THIRD) {
        if (chest1) chest1->OpenChest(initLoad);
    } else {
        const std::int32_t level = GameManager::CurrentGameData->level;
        // Later passes in the same level find preLevel equal and leave the cup unopened; a rise
        // from 1 to 3 opens it once.
        if (preLevel < level) {
            if (cup) cup->OpenCup(initLoad);
            preLevel = level;
        }
        if (cup) cup->CloseCup();
        if (chest1) chest1->CloseChest();
        if (chest2) chest2->CloseChest();
    }
}

}  // namespace tenfold
