#pragma once
// One chest icon on the level bar: closed, or open once its share of the level has been played.
// The node's name picks its reward base: "Chest1" -> GameData::target1, "Chest2" -> target2,
// any other name -> 0 keys.
//
//   OpenChest(initLoad)  closed -> open; unless initLoad, raises
//                        OnTriggerProgressChestOpenAnimation(name, base), whose animation
//                        grants the keys. An open chest stays as it is (no second event).
//   CloseChest()         -> closed (the next level starts), no event.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Image;
}

namespace tenfold {

class ChestHandler : public engine::Component {
public:
    // Set by the scene.
    engine::Ref<engine::Image> chestNotOpen;
    engine::Ref<engine::Image> chestOpened;

    bool _isOpened() const { return _opened; }
    void OpenChest(bool initLoad);
    void CloseChest();
    // The reward base for this chest's name in the live record (0 without a record).
    std::int32_t Target() const;

private:
    void Show(bool opened);

    bool _opened = false;
};

}  // namespace tenfold
