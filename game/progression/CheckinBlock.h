#pragma once
// One day's block in the check-in popup. It shows one of four looks for its day `index`, with
// the day's keys on each:
//
//   index <  curCheckinDay   a past day of this cycle: complete (claimed) or missing
//   index == curCheckinDay   today: available until claimed, then complete; tappable while
//                            available
//   index >  curCheckinDay   coming
//
// A tap on an available block plays the button sound and the press punch and runs onClick
// (the scene binds CheckinManager::OnCheckIn with this index). The claim refreshes every block
// before it returns, so a second tap in the same frame finds the block no longer tappable.
//
// Subscribes OnUpdateCheckinUI while enabled.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CallbackList.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace tenfold {

class CheckinBlock : public engine::Component, public engine::IPointerClickHandler {
public:
    // Set by the scene.
    std::int32_t index = 0;
    engine::Ref<engine::Node> coming;
    engine::Ref<engine::Node> missing;
    engine::Ref<engine::Node> complete;
    engine::Ref<engine::Node> available;
    engine::Ref<engine::Text> comingKeys;
    engine::Ref<engine::Text> missingKeys;
    engine::Ref<engine::Text> completeKeys;
    engine::Ref<engine::Text> availableKeys;
    engine::CallbackList<> onClick;

    bool _isPressAnimtaionComplete = true;
    bool canClick = false;

    // "1 key", "5 keys": the label of a day worth `keys`.
    static std::string KeysLabel(std::int32_t keys);

    void OnUpdateCheckinUI();
    void UpdateKeyNumber();
    void UpdateCheckinUIType();
    void OnPointerClick(const engine::PointerEventData& eventData) override;
    void OnPress();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(const engine::Ref<engine::Node>& look, bool shown);

    engine::Tween _press;
};

}  // namespace tenfold
