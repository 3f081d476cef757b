#pragma once
// The best score on screen, and the start of the new-best celebration.
//
// OnHighScore(newHighScore, isInitLoad) arrives from GameManager: at load (isInitLoad true: the
// value is shown at once, never celebrated) and from SaveBestScore, before the record stores the
// new best, so GameData::highScore still holds the previous one here.
//
// Celebration, at most once per game (GameData::isShowNewBest stays true until the next game):
//   at once      analytics LogAchievedNewBest, hub OnNewBest (the banner), isShowNewBest = true
//   +2.5 s game  PlaySound(NEW_BEST_BG, MUSIC_VOLUMN, loop), then hub OnNewBestSkin (the overlay)
#include <cstdint>

#include "engine/Ref.h"
#include "game/scoring/CountingText.h"

namespace tenfold {

class HighScore : public CountingText {
public:
    static constexpr float NEW_BEST_SKIN_DELAY = 2.5f;  // s, game time

    engine::Ref<engine::Text> highScore;  // set by the scene

    void OnHighScore(std::int64_t newHighScore, bool isInitLoad);
    // The delayed new-best step: the new-best music, then the new-best look.
    void TriggerHandleNewBestSkin();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    engine::Text* CountLabel() const override { return highScore.get(); }
};

}  // namespace tenfold
