#pragma once
// The score of the game in progress. Every award arrives as the hub's GetScore(points): it is
// added to the record (saved), the label counts up to the new score, and a score above the best
// becomes the new best through GameManager::SaveBestScore (which announces it as OnHighScore
// before storing it).
//
// A count-up always starts from the record's previous score, not from the number on screen, so
// an award during a running count-up makes the label jump to previous + one step.
#include <cstdint>

#include "engine/Ref.h"
#include "game/scoring/CountingText.h"

namespace tenfold {

class Score : public CountingText {
public:
    engine::Ref<engine::Text> scoreText;  // set by the scene

    void GetScore(std::int32_t score);
    // The label shows the loaded score at once, with no count-up.
    void OnGameDataLoaded();

    void OnEnable() override;
    void OnDisable() override;

protected:
    engine::Text* CountLabel() const override { return scoreText.get(); }
};

}  // namespace tenfold
