#pragma once
// The key balance at home: "k/20" and a bar filled to keys / 20 (full at 20 or more), and whether
// the case button can open. Refreshes when the record is loaded (OnGameDataLoaded, also raised
// after a case is opened) and when the balance changes in place (OnKeyChange: a check-in claim,
// the rating reward), so the case lights up as soon as the 20th key arrives.
//
// Subscribes OnGameDataLoaded and OnKeyChange while enabled.
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace tenfold {

class HomeCaseButton;

class HomeProgressHandler : public engine::Component {
public:
    // Set by the scene.
    engine::Ref<engine::Text> numberKeys;
    engine::Ref<HomeCaseButton> homeCaseButton;
    // The bar on this handler's node, fetched when the component wakes.
    engine::Ref<engine::Slider> slider;

    void OnGameDataLoaded();
    void UpdateNumberKeys();
    void UpdateProgress();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tenfold
