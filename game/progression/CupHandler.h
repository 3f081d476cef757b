#pragma once
// The cup at the end of the level bar: shown earned only for the instant a new level starts.
//
//   OpenCup(initLoad)  not earned -> earned; unless initLoad, raises
//                      OnTriggerProgressCupOpenAnimation(GameData::target3), whose animation
//                      grants the keys. An earned cup stays as it is (no second event).
//   CloseCup()         -> not earned, no event.
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Image;
}

namespace tenfold {

class CupHandler : public engine::Component {
public:
    // Set by the scene.
    engine::Ref<engine::Image> cupNotAcheive;
    engine::Ref<engine::Image> cupAcheived;

    bool _isOpened() const { return _opened; }
    void OpenCup(bool initLoad);
    void CloseCup();

private:
    void Show(bool earned);

    bool _opened = false;
};

}  // namespace tenfold
