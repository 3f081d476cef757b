/*
 * Turns each award into a saved score, a count-up and, if it beats the record, a new best.
 */
#include "game/scoring/Score.h"

#include <memory>

#include "engine/ui/Text.h"
#include "game/state/GameData.h"
#include "game/state/GameEvents.h"
#include "game/state/GameManager.h"

namespace tenfold {

void Score::OnEnable() {
    GameEvents::GetScore.Subscribe(this, &Score::GetScore);
    GameEvents::OnGameDataLoaded.Subscribe(this, &Score::OnGameDataLoaded);
}

void Score::OnDisable() {
    GameEvents::GetScore.Unsubscribe(this, &Score::GetScore);
    GameEvents::OnGameDataLoaded.Unsubscribe(this, &Score::OnGameDataLoaded);
}

void Score::GetScore(std::int32_t score) {
    // The local shared pointer keeps the record alive, and the reference below valid, even if
    // CurrentGameData is replaced during the calls.
    const std::shared_ptr<GameData> record = GameManager::CurrentGameData;
    if (!record) {
        GameManager::OnAddScore(score);  // drops the award with a log line: nothing to add it to
        return;
    }
    const GameData& data = *record;
    // Read before OnAddScore changes the record, or the count-up would have no distance to cover.
    const std::int64_t previous = data.currentScore;
    GameManager::OnAddScore(score);
    UpdateScoreText(previous, data.currentScore);
    // A score that only equals the best is not a new best.
    if (data.highScore < data.currentScore) GameManager::SaveBestScore(data.currentScore);
}

void Score::OnGameDataLoaded() {
    if (GameManager::CurrentGameData) ShowNow(GameManager::CurrentGameData->currentScore);
}

}  // namespace tenfold
