#pragma once
// The key case of the game scene: shows "Keys: k/20", glows while 20 keys are there, and a tap
// turns 20 keys into 5 rotation charges and plays the opening (OpenCaseHandler). Taps are refused
// while an opening runs; when it ends the key and charge counters are told (OnKeyChange,
// OnRotateChange) and the button shows the new balance.
//
// The label and the glow follow the balance whoever changes it (chest and cup rewards arrive
// through the key counter, the check-in and the rating prompt change it too): the button compares
// the record's balance with the one it shows once a frame.
#include <cstdint>
#include <memory>

#include "engine/Ref.h"
#include "engine/ui/CallbackList.h"
#include "game/progression/KeyCaseButton.h"

namespace engine {
class Text;
}

namespace tenfold {

class OpenCaseHandler;

class CaseButton : public KeyCaseButton {
public:
    // Set by the scene.
    engine::Ref<OpenCaseHandler> openCaseHandler;
    engine::Ref<engine::Text> keyNumber;

    void OnPointerClick(const engine::PointerEventData& eventData) override;
    void IsRunningAnimation(bool running);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Refresh();

    std::shared_ptr<engine::CallbackList<bool>> _listener = std::make_shared<engine::CallbackList<bool>>();
    std::int64_t _shownKeys = -1;  // the balance on the label; -1 before the first
};

}  // namespace tenfold
