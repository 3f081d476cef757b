/*
 * Plays reward openings and pays their keys. Play makes one Opening, lists it in _openings and
 * starts the fly-in; its completion calls JustOpenChest, whose start launches the key flight and
 * whose end launches the fade-out that leads to Finish. The callbacks share ownership of the
 * Opening, so its data outlasts removal from the list. The paths to payment share the granted
 * flag: the flight's end, the fallbacks without icons, and OnDestroy for whatever is still listed
 * and unpaid.
 */
#include "game/progression/ProgressOpenAnimation.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/tween/Tweens.h"
#include "game/progression/OpeningLight.h"
#include "game/state/GameEvents.h"
#include "game/state/GameManager.h"
#include "game/state/SoundNames.h"

namespace tenfold {

std::int64_t ProgressOpenAnimation::pendingKeys() const {
    std::int64_t keys = 0;
    for (const auto& opening : _openings) keys += opening->granted ? 0 : opening->keys;
    return keys;
}

void ProgressOpenAnimation::Play(const engine::Prefab& icon, engine::Vec3 start, std::int32_t numberKey,
                                 std::int32_t level) {
    auto opening = std::make_shared<Opening>();
    opening->numberKey = numberKey;
    opening->level = level;
    // Widened before the multiplication, so the product cannot overflow 32 bits; base 5 at level 3
    // gives 15.
    opening->keys = static_cast<std::int64_t>(numberKey) * level;
    // Listed before the first tween starts, so OnDestroy can pay it at any stage.
    _openings.push_back(opening);

    engine::Node* copy = followObject ? engine::Instantiate(icon, followObject.get()) : nullptr;
    if (copy == nullptr) {
        // Nothing to show: the reward still comes.
        Grant(*opening);
        Finish(opening);
        return;
    }
    opening->object = copy;
    opening->notOpen = copy->GetChildWithName(_look.notOpen);
    opening->opened = copy->GetChildWithName(_look.opened);
    opening->lightBack = copy->GetChildWithName("LightBack");
    copy->SetLocalScale(engine::Vec3::One() * START_SCALE);
    copy->SetLocalPosition(start);
    if (opening->notOpen) opening->notOpen->SetActive(true);
    if (opening->opened) opening->opened->SetActive(false);
    if (opening->lightBack) opening->lightBack->SetActive(false);

    // Append and Join give both tweens the same start and length, so the copy reaches full scale
    // as it reaches the centre.
    engine::Tweens::Sequence()
        .Append(engine::Tweens::Scale(copy, OPEN_SCALE, _look.flyInSeconds))
        .Join(engine::Tweens::LocalMove(copy, centerPosition, _look.flyInSeconds))
        .OnComplete([this, opening] {
            JustOpenChest(opening);
            GameEvents::PlaySound.Raise("Reward2", SoundNames::SOUND_VOLUMN, false);
        })
        .SetLink(this);
}

void ProgressOpenAnimation::JustOpenChest(const std::shared_ptr<Opening>& opening) {
    engine::Log::Info(std::string(Name()) + ".JustOpenChest: " + std::to_string(opening->numberKey));
    engine::Sequence open = engine::Tweens::Sequence();
    OpeningLight::Turn(open, opening->lightBack.get(), _look.openSeconds);
    open.OnStart([this, opening] {
            if (opening->notOpen) opening->notOpen->SetActive(false);
            if (opening->opened) opening->opened->SetActive(true);
            if (opening->lightBack) opening->lightBack->SetActive(true);
            OnOpening(*opening);
            // The flight is a timeline of its own. Its 0.75 s are over before the fade-out's 1 s
            // can be, so the keys are paid while the opening is still listed.
            ShowKeyAnimation(opening);
        })
        .OnComplete([this, opening] {
            engine::Sequence fade = engine::Tweens::Sequence();
            // The turn goes in first: with no light it appends a pause, and after the fades that
            // pause would stretch the step from 1 s to 2 s.
            OpeningLight::Turn(fade, opening->lightBack.get(), FADE_SECONDS);
            if (opening->lightBack) fade.Join(engine::Tweens::Fade(opening->lightBack.get(), 0, FADE_SECONDS));
            if (opening->opened) fade.Join(engine::Tweens::Fade(opening->opened.get(), 0, FADE_SECONDS));
            fade.OnComplete([this, opening] { Finish(opening); }).SetLink(this);
        })
        .SetLink(this);
}

void ProgressOpenAnimation::ShowKeyAnimation(const std::shared_ptr<Opening>& opening) {
    // A reward of 45 shows 30 icons and still grants 45; zero or less shows none and is granted at
    // once.
    const std::int64_t icons = std::clamp<std::int64_t>(opening->keys, 0, MAX_KEY_ICONS);
    if (icons == 0 || !followObject) {
        Grant(*opening);
        return;
    }
    // A position in world space, matching Move below; the burst uses LocalMove because
    // centerPosition is local to followObject.
    const engine::Vec3 target = targetKeyObject ? targetKeyObject->position() : followObject->position();
    engine::Sequence flight = engine::Tweens::Sequence();
    for (std::int64_t i = 0; i < icons; ++i) {
        engine::Node* icon = engine::Instantiate(key, followObject.get());
        if (icon == nullptr) continue;
        opening->keyObjects.emplace_back(icon);
        icon->SetLocalPosition(centerPosition);
        icon->SetLocalScale(engine::Vec3::One() * START_SCALE);
        // All at the start of one timeline: the icons fly at once. The flight's move is added after
        // the burst's, so from its start it is the one that places the icon.
        flight
            .Insert(0, engine::Tweens::LocalMove(icon, centerPosition + KEY_BURST_RISE, KEY_BURST_SECONDS)
                           .SetDelay(KEY_BURST_DELAY))
            .Insert(0, engine::Tweens::Scale(icon, KEY_BURST_SCALE, KEY_BURST_SECONDS).SetDelay(KEY_BURST_DELAY))
            .Insert(0, engine::Tweens::Move(icon, target, KEY_FLIGHT_SECONDS).SetDelay(KEY_FLIGHT_DELAY))
            .Insert(0, engine::Tweens::Scale(icon, KEY_ARRIVAL_SCALE, KEY_FLIGHT_SECONDS).SetDelay(KEY_FLIGHT_DELAY));
    }
    // With no icon made, no flight would carry the grant, so it comes now.
    if (opening->keyObjects.empty()) {
        flight.Kill();
        Grant(*opening);
        return;
    }
    flight
        .OnComplete([opening, this] {
            for (const auto& icon : opening->keyObjects) {
                if (icon) engine::Destroy(icon.get());
            }
            opening->keyObjects.clear();
            Grant(*opening);
        })
        .SetLink(this);
}

void ProgressOpenAnimation::Grant(Opening& opening) {
    if (opening.granted) return;
    // Set before the event, so a listener that leads back here cannot cause a second payment.
    opening.granted = true;
    GameEvents::OnAddKey.Raise(opening.keys);
}

void ProgressOpenAnimation::Finish(const std::shared_ptr<Opening>& opening) {
    if (opening->object) engine::Destroy(opening->object.get());
    // Off the list before OnFinished, so an override reading runningCount no longer counts this
    // opening.
    std::erase(_openings, opening);
    OnFinished();
}

void ProgressOpenAnimation::OnDestroy() {
    for (const auto& opening : _openings) {
        if (opening->granted) continue;
        opening->granted = true;
        engine::Log::Info(std::string(Name()) + ": the scene ended during an opening; " +
                          std::to_string(opening->keys) + " keys granted now");
        // Called directly rather than raised, so the payment needs no listener to be still
        // subscribed.
        GameManager::OnAddKey(opening->keys);
    }
    _openings.clear();
}

}  // namespace tenfold
