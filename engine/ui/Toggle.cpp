/*
 * Funnels clicks and both setters into Apply, which settles the group first, then stores the
 * state, updates the graphic and notifies last.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetIsOn(bool on) { Apply(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Apply(on, false); }

void Toggle::Apply(bool on, bool notify) {
    if (on && _group) _group->TurnOffOthers(*this);
    // Compared only after the group call, because a listener run there may already have changed
    // this toggle.
    bool changed = on != _isOn;
    _isOn = on;
    UpdateGraphic();
    if (changed && notify) onValueChanged.Invoke(on);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (_group.get() == group) return;
    if (_group) _group->Remove(*this);
    _group = group;
    if (group == nullptr) return;
    group->Add(*this);
    // A toggle that joins while on wins over the member that was on before.
    if (_isOn) group->TurnOffOthers(*this);
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic.get()) g->SetEnabled(_isOn);
}

// Both: OnEnable for re-enabling, Start for fields set after the component went live.
void Toggle::OnEnable() { UpdateGraphic(); }

void Toggle::Start() { UpdateGraphic(); }

// Leaving the group takes this toggle out of its member list.
void Toggle::OnDestroy() { SetGroup(nullptr); }

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!interactable) return;
    if (_isOn && _group && !_group->allowSwitchOff) return;
    SetIsOn(!_isOn);
}

}  // namespace engine
