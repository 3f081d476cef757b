#include "game/progression/KeyCaseButton.h"

#include <string>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/tween/Tweens.h"
#include "game/state/GameData.h"
#include "game/state/GameManager.h"

namespace tenfold {

bool KeyCaseButton::CanOpen() {
    const GameData* d = GameManager::CurrentGameData.get();
    if (d == nullptr || d->keysOpenCase <= 0) return false;
    return static_cast<float>(d->keys) / static_cast<float>(d->keysOpenCase) >= 1.0f;
}

void KeyCaseButton::OnCanOpenCase(bool canOpen) {
    _isCanOpenCase = canOpen;
    engine::Node* light = lightBack.get();
    if (!canOpen) {
        // A hidden glow need not turn: the screen then stays still and costs no redraw.
        _tween.Kill();
        if (light != nullptr) light->SetActive(false);
        ShowOtherGlows(false);
        return;
    }
    ShowOtherGlows(true);
    if (light == nullptr) return;
    if (_tween.IsActive()) return;  // already turning: a restart would jump
    light->SetActive(true);
    light->SetLocalRotation(0);
    _tween = engine::Tweens::Rotate(light, GLOW_TURN_DEGREES, GLOW_TURN_SECONDS, engine::RotateMode::Beyond360)
                 .SetEase(engine::Ease::Linear)
                 .SetLoops(-1, engine::LoopType::Restart)
                 .SetLink(this);
}

void KeyCaseButton::OnPress() {
    // A punch that was killed (its node destroyed) never completes; it no longer blocks.
    if (!_isPressAnimtaionComplete && _press.IsActive()) return;
    _isPressAnimtaionComplete = false;
    _press = engine::Tweens::PunchScale(node(), PRESS_PUNCH, PRESS_SECONDS, PRESS_VIBRATO, PRESS_ELASTICITY)
                 .OnComplete([this] { _isPressAnimtaionComplete = true; })
                 .SetLink(this);
}

bool KeyCaseButton::SpendKeysForCase() {
    if (!_canClickCase || !_isCanOpenCase) return false;
    GameData* d = GameManager::CurrentGameData.get();
    if (d == nullptr) return false;
    if (d->keys < CASE_PRICE) {
        // The glow said yes on an older balance; the record decides.
        engine::Log::Warning("KeyCaseButton: " + std::to_string(d->keys) + " keys do not open a case");
        OnCanOpenCase(false);
        return false;
    }
    d->keys -= CASE_PRICE;
    GameManager::OnAddRotation(CASE_ROTATIONS);  // adds within the record's limits and saves both
    return true;
}

}  // namespace tenfold
