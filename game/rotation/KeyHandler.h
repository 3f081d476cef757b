#pragma once
// The keys counter, and the one place where the hub's OnAddKey becomes keys in the record: each
// enabled KeyHandler adds the keys once (so a scene holds exactly one), and with none enabled the
// event changes nothing.
//
// Subscribes OnGameDataLoaded, OnKeyChange and OnAddKey while enabled; each shows GameData::keys
// as a plain integer (0 with no record loaded yet).
#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Text;
}

namespace tenfold {

class KeyHandler : public engine::Component {
public:
    engine::Ref<engine::Text> keyUI;  // set by the scene

    void OnEnable() override;
    void OnDisable() override;

    void OnGameDataLoaded();
    void OnKeyChange();
    // Adds the keys to the record and saves (GameManager::OnAddKey), then shows the new count.
    void OnAddKey(std::int64_t keys);

private:
    void ShowKeys();
};

}  // namespace tenfold
