/*
 * Shows the best score and starts the celebration when a game first beats it. The handler is
 * subscribed only while the component is enabled, and Awake registers the delayed step under the
 * name that Invoke uses later.
 */
#include "game/scoring/HighScore.h"

#include "engine/ui/Text.h"
#include "game/services/TrackingManager.h"
#include "game/state/GameData.h"
#include "game/state/GameEvents.h"
#include "game/state/GameManager.h"
#include "game/state/SoundNames.h"

namespace tenfold {

void HighScore::Awake() {
    RegisterMethod("TriggerHandleNewBestSkin", [this] { TriggerHandleNewBestSkin(); });
}

void HighScore::OnEnable() { GameEvents::OnHighScore.Subscribe(this, &HighScore::OnHighScore); }

void HighScore::OnDisable() { GameEvents::OnHighScore.Unsubscribe(this, &HighScore::OnHighScore); }

void HighScore::OnHighScore(std::int64_t newHighScore, bool isInitLoad) {
    // Without a record there is neither an earlier best to count from nor a flag to limit the
    // celebration, so the value is simply shown.
    GameData* data = GameManager::CurrentGameData.get();
    if (data == nullptr) {
        ShowNow(newHighScore);
        return;
    }
    if (!isInitLoad && !data->isShowNewBest) {
        TrackingManager::LogAchievedNewBest();
        GameEvents::OnNewBest.Raise();
        data->isShowNewBest = true;  // SaveBestScore saves it right after this handler
        Invoke("TriggerHandleNewBestSkin", NEW_BEST_SKIN_DELAY);
    }
    const std::int64_t previous = data->highScore;
    // An unchanged value has no distance to count, and a first best over 0 appears at once.
    if (newHighScore != previous && previous != 0) {
        UpdateScoreText(previous, newHighScore);
    } else {
        ShowNow(newHighScore);
    }
}

void HighScore::TriggerHandleNewBestSkin() {
    GameEvents::PlaySound.Raise(SoundNames::NEW_BEST_BG, SoundNames::MUSIC_VOLUMN, true);
    GameEvents::OnNewBestSkin.Raise();
}

}  // namespace tenfold
