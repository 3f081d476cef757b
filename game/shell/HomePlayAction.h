#pragma once
// The home screen's play button: press feedback, then the game scene.
//
//   pointer down   _homePlayState Pressed, clickedImage shown instead of normalImage
//   pointer up     _homePlayState Normal, normalImage shown again
//   click          OnPress, then the "Button" sound
//   OnPress        starts the press punch unless one runs; when it completes, LoadGameScene:
//                  0.25 s of game time, then GameManager::LoadScene("Game")
//
// A click during the punch only plays the sound, so a double tap asks for the game scene once.
// The wait and the load stop with the home scene (the routine belongs to this component).
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Image;
class Routine;
}  // namespace engine

namespace tenfold {

class HomePlayAction : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerClickHandler {
public:
    enum class State { Normal = 0, Pressed = 1 };

    static constexpr float LOAD_DELAY = 0.25f;  // s, game time, after the punch

    // Set by the scene.
    engine::Ref<engine::Image> normalImage;
    engine::Ref<engine::Image> clickedImage;

    bool _isPressAnimtaionComplete = true;
    State _homePlayState = State::Normal;

    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;
    void OnPointerClick(const engine::PointerEventData& eventData) override;
    void OnPress();
    engine::Routine LoadGameScene();

    void Start() override;

private:
    engine::Tween _press;
};

}  // namespace tenfold
