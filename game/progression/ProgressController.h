#pragma once
// The level bar of the game scene: which level the current game's score is in, how much of it is
// played, and the chests at one and two thirds and the cup at its end.
//
// Level geometry, T = GameData::progressThreshold (points, positive): level L covers the scores
// T*L*(L-1)/2 up to but not including T*L*(L+1)/2, so it is L*T wide and a score on a boundary
// already belongs to the next level. progress = (score - start of level) / width, 0 <= progress < 1.
//
// Thresholds are the single-precision values of 1/3 and 2/3 compared in double, so a progress of
// exactly one third is not yet enough for the first chest:
//   progress >= TWO_THIRDS   second chest opens (on the load pass the first one too, silently)
//   progress >= ONE_THIRD    first chest opens
//   below ONE_THIRD          the start of a level: if the level rose since the cup was last handled
//                            (preLevel), the cup opens and preLevel follows; then cup and both
//                            chests close.
// A chest passed over in one jump (below 1/3 straight to 2/3 or more) stays closed for that level.
//
// Passes: OnGameDataLoaded runs one with initLoad (no events: nothing already passed before the
// load is rewarded again; preLevel only follows when the load lands below one third). Every
// GetScore runs one that raises the opening events. The bar reads GameData::currentScore as the
// score component leaves it, so the scene subscribes this controller after the score component.
//
// Subscribes GetScore and OnGameDataLoaded while enabled.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Slider;
}

namespace tenfold {

class ChestHandler;
class CupHandler;

class ProgressController : public engine::Component {
public:
    static constexpr double ONE_THIRD = static_cast<double>(1.0f / 3.0f);   // 0.3333333432674408
    static constexpr double TWO_THIRDS = static_cast<double>(2.0f / 3.0f);  // 0.6666666865348816

    // Set by the scene.
    engine::Ref<ChestHandler> chest1;
    engine::Ref<ChestHandler> chest2;
    engine::Ref<CupHandler> cup;
    // The bar on this controller's node, fetched when the component wakes.
    engine::Ref<engine::Slider> slider;

    double progress = 0;
    std::int32_t preLevel = 1;

    // Pure geometry, for any score >= 0 and threshold > 0 within the record's limits.
    static std::int32_t LevelOf(std::int64_t score, std::int32_t threshold);
    static double LevelStart(std::int32_t level, std::int32_t threshold);

    void GetScore(std::int32_t points);
    void OnGameDataLoaded();
    void CalculateProgress(bool initLoad);
    std::int32_t CalculateLevel() const;
    double RemoveScoreLevelBefore() const;
    void UpdateProgressUI();
    void UpdateChestStatus(bool initLoad);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tenfold
