#pragma once
// An on/off switch flipped by a click (see EventSystem.h) while interactable. `graphic` (the
// check mark) is enabled exactly while the toggle is on.
//
// In a ToggleGroup at most one member is on: turning one on turns the others off (each raises
// its own onValueChanged(false) first), and a click cannot turn the last one off unless the
// group allows switching off.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/CallbackList.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public Component, public IPointerClickHandler {
public:
    bool interactable = true;
    Ref<Graphic> graphic;
    CallbackList<bool> onValueChanged;

    bool isOn() const { return _isOn; }
    // Raises onValueChanged when the state changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    ToggleGroup* group() const { return _group.get(); }
    void SetGroup(ToggleGroup* group);

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    void OnPointerClick(const PointerEventData& eventData) override;

private:
    void Apply(bool on, bool notify);
    void UpdateGraphic();

    bool _isOn = false;
    Ref<ToggleGroup> _group;
};

}  // namespace engine
