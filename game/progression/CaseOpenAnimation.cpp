/*
 * Plays a case opening as a chain of tween sequences, each started from the completion of the one
 * before: fly in, open, fade, clean up. The copies of one opening travel along the chain in a
 * shared Opening, while _running counts the openings under way across all of them. The rising
 * object is started on the side and cleans up after itself. Subclasses hear of the start and the
 * end through ReportRunning.
 */
#include "game/progression/CaseOpenAnimation.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/tween/Tweens.h"
#include "game/progression/OpeningLight.h"
#include "game/state/GameEvents.h"
#include "game/state/SoundNames.h"

namespace tenfold {
namespace {

void SetActive(const engine::Ref<engine::Node>& node, bool active) {
    if (node) node->SetActive(active);
}

}  // namespace

void CaseOpenAnimation::OnOpenCase() {
    ++_running;
    ReportRunning(true);
    // Shared because the callbacks of later stages hold it after this method has returned.
    auto opening = std::make_shared<Opening>();
    opening->_dim = engine::Instantiate(dim, node());
    engine::Node* copy = engine::Instantiate(chest, node());
    opening->_chestObject = copy;
    SetActive(opening->_dim, true);
    // With no chest there is nothing to animate, so the opening ends here; otherwise the count
    // would stay up and the end would not be reported.
    if (copy == nullptr) {
        Finish(opening);
        return;
    }
    opening->_chestNotOpen = copy->GetChildWithName("ChestNotOpen");
    opening->_chestOpen = copy->GetChildWithName("ChestOpened");
    opening->_lightBack = copy->GetChildWithName("LightBack");
    copy->SetLocalScale(engine::Vec3::One() * START_SCALE);
    if (caseStartPosition) copy->SetPosition(caseStartPosition->position());
    SetActive(opening->_chestNotOpen, true);
    SetActive(opening->_chestOpen, false);
    SetActive(opening->_lightBack, false);

    engine::Tweens::Sequence()
        .Append(engine::Tweens::Scale(copy, OPEN_SCALE, FLY_IN_SECONDS))
        .Join(engine::Tweens::LocalMove(copy, centerPosition, FLY_IN_SECONDS))
        .OnComplete([this, opening] {
            JustOpenChest(opening);
            GameEvents::PlaySound.Raise("Reward", SoundNames::SOUND_VOLUMN, false);
        })
        .SetLink(this);
}

// Opens the chest, then builds the fade only once the turn is over, so the light gets a second
// turn over the fade's own length.
void CaseOpenAnimation::JustOpenChest(const std::shared_ptr<Opening>& opening) {
    engine::Sequence open = engine::Tweens::Sequence();
    OpeningLight::Turn(open, opening->_lightBack.get(), OPEN_SECONDS);
    open.OnStart([this, opening] {
            SetActive(opening->_chestNotOpen, false);
            SetActive(opening->_chestOpen, true);
            SetActive(opening->_lightBack, true);
            ShowRotateAnimation();
        })
        .OnComplete([this, opening] {
            engine::Sequence fade = engine::Tweens::Sequence();
            OpeningLight::Turn(fade, opening->_lightBack.get(), FADE_SECONDS);
            // A look the chest lacks is left out of the fade; the turn and the clean-up still go
            // ahead.
            if (opening->_lightBack) fade.Join(engine::Tweens::Fade(opening->_lightBack.get(), 0, FADE_SECONDS));
            if (opening->_chestOpen) fade.Join(engine::Tweens::Fade(opening->_chestOpen.get(), 0, FADE_SECONDS));
            fade.OnComplete([this, opening] { Finish(opening); }).SetLink(this);
        })
        .SetLink(this);
}

// The copy is not kept in the Opening. Counting the delay, its rise ends at 0.325 s and its growth
// at 1.025 s, when it is destroyed, well before the 2.3 s that the turn and the fade take.
void CaseOpenAnimation::ShowRotateAnimation() {
    engine::Node* copy = engine::Instantiate(rotateObject, node());
    if (copy == nullptr) return;
    copy->SetLocalPosition(centerPosition);
    copy->SetLocalScale(ROTATE_OBJECT_SCALE);
    engine::Tweens::Sequence()
        .Insert(0, engine::Tweens::LocalMove(copy, centerPosition + ROTATE_OBJECT_RISE, ROTATE_OBJECT_RISE_SECONDS)
                       .SetDelay(ROTATE_OBJECT_DELAY))
        .Insert(0, engine::Tweens::Scale(copy, ROTATE_OBJECT_GROWN, ROTATE_OBJECT_GROW_SECONDS)
                       .SetEase(engine::Ease::OutBack)
                       .SetDelay(ROTATE_OBJECT_DELAY))
        .OnComplete([ref = engine::Ref<engine::Node>(copy)] {
            if (ref) engine::Destroy(ref.get());
        })
        .SetLink(this);
}

void CaseOpenAnimation::Finish(const std::shared_ptr<Opening>& opening) {
    if (opening->_chestObject) engine::Destroy(opening->_chestObject.get());
    if (opening->_dim) engine::Destroy(opening->_dim.get());
    if (_running > 0) --_running;
    // Two overlapping openings report true twice but false once: the first to finish brings the
    // count from 2 to 1 and stays silent, the second brings it to 0.
    if (_running == 0) ReportRunning(false);
}

}  // namespace tenfold
