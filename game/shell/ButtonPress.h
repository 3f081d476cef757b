#pragma once
// The press feedback every control of the button kit shares: a punch of the control's scale and
// the "Button" sound.
//
// The punch shrinks the node by PUNCH at once and springs back to its size over SECONDS (game
// time), with VIBRATO swings and ELASTICITY 1. Each control guards it with its own flag
// _isPressAnimtaionComplete: false while a punch runs, so a press during it starts no second one.
// A punch that was killed (its node destroyed, or Tweens::Kill on the node) never completes; it
// no longer blocks, so the control cannot be left dead with the flag stuck at false.
#include <functional>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Component;
class Image;
}  // namespace engine

namespace tenfold {

class ButtonPress {
public:
    static constexpr engine::Vec3 PUNCH{-0.2f, -0.2f, -0.2f};
    static constexpr float SECONDS = 0.25f;
    static constexpr int VIBRATO = 10;
    static constexpr float ELASTICITY = 1;
    static constexpr const char* SOUND = "Button";

    // Starts the punch on the owner's node unless the previous one (`press`) still runs; returns
    // whether it started. While it runs `isPressAnimtaionComplete` is false; on completion it
    // turns true, then `onComplete` runs. The punch dies quietly with its owner.
    static bool Start(engine::Component& owner, bool& isPressAnimtaionComplete, engine::Tween& press,
                      std::function<void()> onComplete = {});
    // Raises PlaySound("Button", SOUND_VOLUMN, false).
    static void PlaySound();
    // Shows one of a control's two looks and hides the other; a look the scene left unset is
    // skipped.
    static void ShowLook(const engine::Ref<engine::Image>& shown, const engine::Ref<engine::Image>& hidden);
};

}  // namespace tenfold
