#pragma once
// The chest opening of the level bar: hears OnTriggerProgressChestOpenAnimation(chestName,
// numberKey), flies a copy of `chest` (children "ChestNotOpen", "ChestOpened", "LightBack") from
// the chest's place on the bar to centerPosition and grants numberKey x GameData::level keys
// (ProgressOpenAnimation has the timeline and the rules that keep rewards).
//
//   fly-in 1.2 s, opening 1 s, fade-out 1 s; keys granted 1.95 s after the event
//   at the end the copy goes and OnPopupShow(false) is raised (the board takes touches again)
//
// Subscribes OnTriggerProgressChestOpenAnimation while enabled.
#include <cstdint>
#include <string>

#include "game/progression/ProgressOpenAnimation.h"

namespace tenfold {

class ChestProgressOpenAnimation : public ProgressOpenAnimation {
public:
    static constexpr float FLY_IN_SECONDS = 1.2f;
    static constexpr float OPEN_SECONDS = 1;
    // Where the copy starts, local under followObject: the chest icons' places on the bar.
    static constexpr engine::Vec3 CHEST1_START{-182.5f, 0, 0};
    static constexpr engine::Vec3 CHEST2_START{102, 0, 0};

    // Set by the scene.
    engine::Prefab chest;

    ChestProgressOpenAnimation();

    void OnTriggerProgressChestOpenAnimation(const std::string& chestName, std::int32_t numberKey);
    static engine::Vec3 GetStartPositionByChestName(const std::string& name);

    void OnEnable() override;
    void OnDisable() override;

protected:
    void OnFinished() override;
    const char* Name() const override { return "ChestProgressOpenAnimation"; }
};

}  // namespace tenfold
