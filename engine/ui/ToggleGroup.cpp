/*
 * Tracks the toggles of a group through Ref handles and switches off all but one on request;
 * handles that became empty are skipped when read and purged by Add and Remove.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const {
    for (const auto& t : _toggles) {
        if (t && t->isOn()) return t.get();
    }
    return nullptr;
}

void ToggleGroup::Add(Toggle& toggle) {
    std::erase_if(_toggles, [](const Ref<Toggle>& t) { return !t; });
    if (std::find(_toggles.begin(), _toggles.end(), Ref<Toggle>(&toggle)) == _toggles.end())
        _toggles.emplace_back(&toggle);
}

void ToggleGroup::Remove(Toggle& toggle) {
    std::erase_if(_toggles, [&](const Ref<Toggle>& t) { return !t || t.get() == &toggle; });
}

void ToggleGroup::TurnOffOthers(Toggle& keep) {
    // Copy: a listener may move toggles between groups.
    std::vector<Ref<Toggle>> members = _toggles;
    for (const auto& t : members) {
        // Turning a member off does not lead Apply back into TurnOffOthers, so this loop does not
        // recurse by itself.
        if (t && t.get() != &keep && t->isOn()) t->SetIsOn(false);
    }
}

}  // namespace engine
