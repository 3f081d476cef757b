/*
 * Chains a click into a scene change: the punch's completion starts a coroutine, which waits and
 * then loads the game scene. A punch that is refused or killed starts no coroutine.
 */
#include "game/shell/HomePlayAction.h"

#include "engine/Routine.h"
#include "game/shell/ButtonPress.h"
#include "game/state/GameManager.h"

namespace tenfold {

void HomePlayAction::Start() { _homePlayState = State::Normal; }

void HomePlayAction::OnPointerDown(const engine::PointerEventData&) {
    _homePlayState = State::Pressed;
    ButtonPress::ShowLook(clickedImage, normalImage);
}

void HomePlayAction::OnPointerUp(const engine::PointerEventData&) {
    _homePlayState = State::Normal;
    ButtonPress::ShowLook(normalImage, clickedImage);
}

void HomePlayAction::OnPointerClick(const engine::PointerEventData&) {
    OnPress();
    ButtonPress::PlaySound();
}

void HomePlayAction::OnPress() {
    // Capturing this is sound because ButtonPress links the punch to this component, so the
    // completion cannot outlive it.
    ButtonPress::Start(*this, _isPressAnimtaionComplete, _press, [this] { StartCoroutine(LoadGameScene()); });
}

engine::Routine HomePlayAction::LoadGameScene() {
    co_await engine::WaitForSeconds(LOAD_DELAY);
    GameManager::LoadScene(GameManager::GAME_SCENE);
}

}  // namespace tenfold
