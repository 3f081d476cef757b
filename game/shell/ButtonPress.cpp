#include "game/shell/ButtonPress.h"

#include <utility>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/shell/GameSoundManager.h"
#include "game/state/GameEvents.h"

namespace tenfold {

bool ButtonPress::Start(engine::Component& owner, bool& isPressAnimtaionComplete, engine::Tween& press,
                        std::function<void()> onComplete) {
    if (!isPressAnimtaionComplete && press.IsActive()) return false;
    isPressAnimtaionComplete = false;
    // The flag is a field of the owner, and the link ends the punch with the owner, so the
    // completion never writes into a destroyed component.
    press = engine::Tweens::PunchScale(owner.node(), PUNCH, SECONDS, VIBRATO, ELASTICITY)
                .OnComplete([&isPressAnimtaionComplete, onComplete = std::move(onComplete)] {
                    isPressAnimtaionComplete = true;
                    if (onComplete) onComplete();
                })
                .SetLink(&owner);
    return true;
}

void ButtonPress::PlaySound() { GameEvents::PlaySound.Raise(SOUND, GameSoundManager::SOUND_VOLUMN, false); }

void ButtonPress::ShowLook(const engine::Ref<engine::Image>& shown, const engine::Ref<engine::Image>& hidden) {
    if (engine::Image* image = hidden.get()) image->node()->SetActive(false);
    if (engine::Image* image = shown.get()) image->node()->SetActive(true);
}

}  // namespace tenfold
