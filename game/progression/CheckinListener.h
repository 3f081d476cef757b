#pragma once
// The red dot on the home screen's check-in button: shown exactly while a day is open and not
// yet claimed (curCheckinDay != 0 and isReceivedDailyBonusToday false).
//
// Subscribes OnCheckinReceveChange while enabled.
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Node;
}

namespace tenfold {

class CheckinListener : public engine::Component {
public:
    // Set by the scene.
    engine::Ref<engine::Node> redDot;

    void OnCheckinReceveChange();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tenfold
