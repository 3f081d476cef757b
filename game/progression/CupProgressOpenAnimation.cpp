/*
 * Gives ProgressOpenAnimation the cup's child names, timings, start place and level, and adds the
 * "Level n Complete !" label through the OnOpening hook. The level handed to Play comes back in
 * the Opening, so the label and the reward use the same number.
 */
#include "game/progression/CupProgressOpenAnimation.h"

#include <string>

#include "engine/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/state/GameData.h"
#include "game/state/GameEvents.h"
#include "game/state/GameManager.h"

namespace tenfold {

CupProgressOpenAnimation::CupProgressOpenAnimation()
    : ProgressOpenAnimation(Look{"CupNotAchieve", "CupAchieved", FLY_IN_SECONDS, OPEN_SECONDS}) {}

void CupProgressOpenAnimation::OnEnable() {
    GameEvents::OnTriggerProgressCupOpenAnimation.Subscribe(
        this, &CupProgressOpenAnimation::OnTriggerProgressCupOpenAnimation);
}

void CupProgressOpenAnimation::OnDisable() {
    GameEvents::OnTriggerProgressCupOpenAnimation.Unsubscribe(
        this, &CupProgressOpenAnimation::OnTriggerProgressCupOpenAnimation);
}

void CupProgressOpenAnimation::OnTriggerProgressCupOpenAnimation(std::int32_t numberKey) {
    const GameData* d = GameManager::CurrentGameData.get();
    // The record already holds the new level here, so 1 is taken off: at level 6 the label names
    // level 5, and a base of 3 grants 15 keys. Without a record the level is 0.
    Play(cup, CUP_START, numberKey, d != nullptr ? d->level - 1 : 0);
}

void CupProgressOpenAnimation::OnOpening(Opening& opening) { ShowLevelComplete(opening); }

void CupProgressOpenAnimation::ShowLevelComplete(Opening& opening) {
    engine::Node* label = opening.object ? opening.object->GetChildWithName("LevelComplete") : nullptr;
    if (label == nullptr) return;
    if (auto* text = label->GetComponent<engine::Text>()) {
        text->text = "Level " + std::to_string(opening.level) + " Complete !";
    }
    // Shrunk before the tween starts, since the tween grows the label from its current scale to 1.
    label->SetLocalScale(engine::Vec3::One() * START_SCALE);
    engine::Tweens::Scale(label, 1, LABEL_SECONDS)
        .SetEase(engine::Ease::OutElastic)
        .OnStart([label] { label->SetActive(true); })
        .OnComplete([label] { engine::Tweens::Fade(label, 0, LABEL_SECONDS); })
        .SetLink(this);
}

}  // namespace tenfold
