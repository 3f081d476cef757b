#pragma once
// What the two key-case buttons share (CaseButton in the game scene, HomeCaseButton at home):
// the can-open state and its glow, the price and the press punch.
//
//   can open    keys / keysOpenCase >= 1 in single precision (keysOpenCase is always 20)
//   glow        shown only while the case can be opened: lightBack turns to -180 degrees over
//               2 s, linear, and starts over, without end
//   a tap       only while _canClickCase and _isCanOpenCase: 20 keys -> 5 rotation charges,
//               saved at once; then "Button" and the press punch (skipped while the previous
//               punch runs). The price is the fixed 20 whatever keysOpenCase says.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Node;
}

namespace tenfold {

class KeyCaseButton : public engine::Component, public engine::IPointerClickHandler {
public:
    static constexpr std::int64_t CASE_PRICE = 20;  // keys
    static constexpr std::int32_t CASE_ROTATIONS = 5;
    static constexpr float GLOW_TURN_DEGREES = -180;
    static constexpr float GLOW_TURN_SECONDS = 2;
    static constexpr engine::Vec3 PRESS_PUNCH{-0.2f, -0.2f, -0.2f};
    static constexpr float PRESS_SECONDS = 0.25f;
    static constexpr int PRESS_VIBRATO = 10;
    static constexpr float PRESS_ELASTICITY = 1;

    // Set by the scene.
    engine::Ref<engine::Node> lightBack;

    bool _isPressAnimtaionComplete = true;
    bool _isCanOpenCase = false;
    bool _canClickCase = true;

    // Whether the live record holds enough keys for a case.
    static bool CanOpen();

    virtual void OnCanOpenCase(bool canOpen);
    void OnPress();

protected:
    // The tap's price: false (nothing changed) unless the tap is allowed and the keys are there.
    bool SpendKeysForCase();
    // The glows besides lightBack (home: lightFront).
    virtual void ShowOtherGlows(bool /*shown*/) {}

private:
    engine::Tween _tween;  // the glow's turn
    engine::Tween _press;
};

}  // namespace tenfold
