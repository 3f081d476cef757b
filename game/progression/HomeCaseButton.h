#pragma once
// The key case of the home scene: glows (lightBack turning, lightFront still) while 20 keys are
// there, and a tap turns 20 keys into 5 rotation charges, has every home listener refresh
// (OnGameDataLoaded) and plays the opening (HomeCaseController). The opening counts as a popup:
// while any popup is up (OnPopupShow) taps are refused and lightFront is hidden.
//
// Subscribes OnPopupShow while enabled.
#include "engine/Ref.h"
#include "game/progression/KeyCaseButton.h"

namespace tenfold {

class HomeCaseController;

class HomeCaseButton : public KeyCaseButton {
public:
    // Set by the scene.
    engine::Ref<HomeCaseController> homeCaseController;
    engine::Ref<engine::Node> lightFront;

    void OnPointerClick(const engine::PointerEventData& eventData) override;
    void OnPopupShow(bool isShow);

    void OnEnable() override;
    void OnDisable() override;

protected:
    void ShowOtherGlows(bool shown) override;
};

}  // namespace tenfold
