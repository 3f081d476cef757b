#pragma once
// Makes its member toggles mutually exclusive (see Toggle.h). Members join with
// Toggle::SetGroup.
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    Toggle* ActiveToggle() const;  // the first member that is on, or null

    // internal, for Toggle
    void Add(Toggle& toggle);
    void Remove(Toggle& toggle);
    void TurnOffOthers(Toggle& keep);

private:
    std::vector<Ref<Toggle>> _toggles;
};

}  // namespace engine
