#pragma once
// The cup opening of the level bar: hears OnTriggerProgressCupOpenAnimation(numberKey) when a new
// level starts, flies a copy of `cup` (children "CupNotAchieve", "CupAchieved", "LightBack" and
// the label "LevelComplete") from the cup's place to centerPosition, announces "Level n Complete !"
// for the level just finished (n = GameData::level - 1) and grants numberKey x n keys
// (ProgressOpenAnimation has the timeline and the rules that keep rewards).
//
//   fly-in 1 s, opening 1.5 s, fade-out 1 s; keys granted 1.75 s after the event
//   the label grows from 0.01 to 1 over 1 s (OutElastic) when the opening starts, then fades 1 s
//
// Subscribes OnTriggerProgressCupOpenAnimation while enabled.
#include <cstdint>

#include "game/progression/ProgressOpenAnimation.h"

namespace tenfold {

class CupProgressOpenAnimation : public ProgressOpenAnimation {
public:
    static constexpr float FLY_IN_SECONDS = 1;
    static constexpr float OPEN_SECONDS = 1.5f;
    static constexpr float LABEL_SECONDS = 1;
    static constexpr engine::Vec3 CUP_START{436.2f, 6, 0};  // local under followObject

    // Set by the scene.
    engine::Prefab cup;

    CupProgressOpenAnimation();

    void OnTriggerProgressCupOpenAnimation(std::int32_t numberKey);

    void OnEnable() override;
    void OnDisable() override;

protected:
    void OnOpening(Opening& opening) override;
    const char* Name() const override { return "CupProgressOpenAnimation"; }

private:
    void ShowLevelComplete(Opening& opening);
};

}  // namespace tenfold
