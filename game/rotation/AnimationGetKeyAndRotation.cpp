/*
 * Shows a granted amount by reusing two scene objects, one per kind, each with its own Flight.
 * Both handlers first Land the other kind and then Play their own, so a new fly-in replaces
 * whichever was running. Play returns its object to rest, fills in the text and builds a single
 * sequence whose completion hides the object again. Flight keeps that sequence so that a later
 * grant can cut it short.
 */
#include "game/rotation/AnimationGetKeyAndRotation.h"

#include <string>

#include "engine/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/state/GameEvents.h"

namespace tenfold {

void AnimationGetKeyAndRotation::OnEnable() {
    GameEvents::OnShowAddKeyAnimation.Subscribe(this, &AnimationGetKeyAndRotation::OnShowAddKeyAnimation);
    GameEvents::OnShowAddRotateAnimation.Subscribe(this, &AnimationGetKeyAndRotation::OnShowAddRotateAnimation);
}

void AnimationGetKeyAndRotation::OnDisable() {
    GameEvents::OnShowAddKeyAnimation.Unsubscribe(this, &AnimationGetKeyAndRotation::OnShowAddKeyAnimation);
    GameEvents::OnShowAddRotateAnimation.Unsubscribe(this, &AnimationGetKeyAndRotation::OnShowAddRotateAnimation);
}

void AnimationGetKeyAndRotation::OnShowAddKeyAnimation(std::int32_t keyNumber) {
    Land(addRotateAnimation.get(), _rotate);
    Play(addKeyAnimation.get(), _key, "KeyIcon", keyNumber);
}

void AnimationGetKeyAndRotation::OnShowAddRotateAnimation(std::int32_t rotateNumber) {
    Land(addKeyAnimation.get(), _key);
    Play(addRotateAnimation.get(), _rotate, "RotateIcon", rotateNumber);
}

engine::Node* AnimationGetKeyAndRotation::GetChildWithName(engine::Node* obj, std::string_view name) {
    return obj != nullptr ? obj->GetChildWithName(name) : nullptr;
}

void AnimationGetKeyAndRotation::Land(engine::Node* object, Flight& flight) {
    // A killed sequence does not run its completion callback, so the hiding and the return home
    // are done here.
    flight.sequence.Kill();
    if (object == nullptr) return;
    object->SetActive(false);
    if (flight.homeKnown) object->SetLocalPosition(flight.home);
}

void AnimationGetKeyAndRotation::Play(engine::Node* shown, Flight& flight, std::string_view iconName,
                                      std::int32_t amount) {
    if (shown == nullptr) return;
    // On the first flight home is not known yet, so this only hides the object, and its scene
    // position is what gets stored below.
    Land(shown, flight);
    shown->SetActive(true);
    engine::Node* icon = GetChildWithName(shown, iconName);
    engine::Node* text = GetChildWithName(shown, "Text");
    if (text != nullptr) {
        if (auto* label = text->GetComponent<engine::Text>()) label->text = "+" + std::to_string(amount);
    }
    if (!flight.homeKnown) {
        flight.home = shown->localPosition();
        flight.homeKnown = true;
    }
    for (engine::Node* part : {icon, text}) {
        if (part != nullptr) part->SetOpacity(0);
    }

    // Measured from home, not from the current height: with home.y at 120 it rises to 170 each
    // time.
    engine::Sequence rise =
        engine::Tweens::Sequence().Append(engine::Tweens::LocalMoveY(shown, flight.home.y + RISE, RISE_SECONDS));
    for (engine::Node* part : {icon, text}) {
        if (part != nullptr) rise.Join(engine::Tweens::Fade(part, 1, FADE_SECONDS));
    }
    // The fade-out starts when the rise ends, both parts together.
    bool first = true;
    for (engine::Node* part : {icon, text}) {
        if (part == nullptr) continue;
        // The first part present opens the new step at 1 s, even when the icon is missing; a Join
        // for it would run the fade-out alongside the rise.
        if (first) {
            rise.Append(engine::Tweens::Fade(part, 0, FADE_SECONDS));
        } else {
            rise.Join(engine::Tweens::Fade(part, 0, FADE_SECONDS));
        }
        first = false;
    }
    // The object is held by a Ref, as it may be destroyed before the flight ends.
    flight.sequence = rise.OnComplete([object = engine::Ref<engine::Node>(shown), home = flight.home] {
                              if (!object) return;
                              object->SetActive(false);
                              object->SetLocalPosition(home);
                          })
                          .SetLink(this);
}

}  // namespace tenfold
