/*
 * Shows a short-lived banner for each new best. OnNewBest prepares a hidden copy, the start
 * callback of its scale tween reveals it, and the routine launched there shows the firework and
 * later destroys the copy. The member references follow the latest banner only.
 */
#include "game/scoring/NewBestAnimation.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/tween/Tweens.h"
#include "game/state/GameEvents.h"
#include "game/state/SoundNames.h"

namespace tenfold {

engine::Node* NewBestAnimation::GetChildWithName(const engine::Node* obj, std::string_view name) {
    return obj != nullptr ? obj->GetChildWithName(name) : nullptr;
}

void NewBestAnimation::OnEnable() { GameEvents::OnNewBest.Subscribe(this, &NewBestAnimation::OnNewBest); }

void NewBestAnimation::OnDisable() { GameEvents::OnNewBest.Unsubscribe(this, &NewBestAnimation::OnNewBest); }

void NewBestAnimation::OnNewBest() {
    if (!newBestObject) return;
    engine::Node* copy = engine::Instantiate(newBestObject, node());
    copy->SetActive(false);
    _newBestObject = copy;
    _firework = GetChildWithName(copy, FIREWORK_STAR);

    copy->SetLocalScale({0.01f, 0.01f, 0.01f});
    // The callback captures these local references because another OnNewBest overwrites the
    // members while this banner may still be on screen.
    engine::Ref<engine::Node> banner = copy;
    engine::Ref<engine::Node> star = _firework;
    engine::Tweens::Scale(copy, 1, SCALE_SECONDS)
        .SetEase(engine::Ease::OutElastic)
        .SetLink(this)
        .OnStart([this, banner, star] {
            if (!banner) return;
            banner->SetActive(true);
            GameEvents::PlaySound.Raise("Reward2", SoundNames::SOUND_VOLUMN, false);
            StartCoroutine(ShowFirework(banner, star));
        });
}

engine::Routine NewBestAnimation::ShowFirework(engine::Ref<engine::Node> banner, engine::Ref<engine::Node> star) {
    // The two waits add up: the firework shows at 0.5 s and the banner goes at 0.5 + 1.5 = 2 s.
    // Either node may be gone by then, hence the check before each use.
    co_await engine::WaitForSeconds(FIREWORK_DELAY);
    if (star) star->SetActive(true);
    co_await engine::WaitForSeconds(LIFE_AFTER_FIREWORK);
    if (banner) engine::Destroy(banner.get());
}

}  // namespace tenfold
