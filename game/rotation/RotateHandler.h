#pragma once
// The rotate button: switches the tray in and out of rotate mode, shows the rotation charges
// (GameData::numberOfRotation) and uses one up each time a turned piece lands.
//
//   rotateState  look shown     a tap
//   Normal       normalImage    enters rotate mode: Clicked; the tray's pieces and the icons are told
//   Clicked      clickedImage   leaves rotate mode: Normal; every piece takes back its dealt shape
//   Disable      disableImage   no mode change (no charges left); onTapWhenDisabled runs, so the
//                               scene can offer charges there
//
// Other transitions:
//   record loaded (OnGameDataLoaded)   0 charges -> Disable; with charges the state is kept
//   last charge used                   -> Disable, rotate mode off, icons stopped and hidden
//   OnRotateChange, charges above 0    Disable or Normal -> Normal (look only, pieces untouched);
//                                      Clicked stays Clicked, since the pieces are still in rotate
//                                      mode and the button must keep saying so
//   OnRotateChange, 0 charges          -> Disable; rotate mode ends first if it was on, so the
//                                      pieces are never left in a mode the button cannot end
//
// Charges never go below 0. The record is not saved here: a charge is used inside the board's
// drop, which saves the record right after.
//
// Subscribes OnGameDataLoaded, OnRotateCompleteAndRemoveKeys and OnRotateChange while enabled.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CallbackList.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace tenfold {

class ShapeRotateIcon;
class ShapeStorage;

class RotateHandler : public engine::Component, public engine::IPointerClickHandler {
public:
    enum class State { Normal = 0, Clicked = 1, Disable = 2 };

    static constexpr int CHARGE_PER_TURNED_PIECE = 1;

    // Set by the scene.
    engine::Ref<ShapeStorage> shapeStorage;
    engine::Ref<ShapeRotateIcon> shapeRotateIcon;
    engine::Ref<engine::Image> normalImage;
    engine::Ref<engine::Image> clickedImage;
    engine::Ref<engine::Image> disableImage;
    engine::Ref<engine::Text> numberOfRotation;
    // Bound by the scene: what a tap on the disabled button does (no sound, no press punch).
    engine::CallbackList<> onTapWhenDisabled;

    State rotateState = State::Normal;
    bool _isPressAnimtaionComplete = true;

    void OnPointerClick(const engine::PointerEventData& eventData) override;
    void SetNormalRotateButton();
    void SetDisableRotateButton();
    // The press punch; skipped while the previous one still runs (the tap itself still counts).
    void OnPress();

    void OnGameDataLoaded();
    void OnRotateCompleteAndRemoveKeys(std::int32_t numberKeysRemove);
    void OnRotateChange();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowOnly(const engine::Ref<engine::Image>& look);
    void ShowCount();
    // Every piece takes back its dealt shape and the icons stop and hide.
    void EndRotateMode();

    engine::Tween _press;
};

}  // namespace tenfold
