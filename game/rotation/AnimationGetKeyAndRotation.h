#pragma once
// The fly-ins of granted keys and rotation charges: "+N" beside an icon rises 50 units over 1 s
// while icon and text fade in over 0.5 s, then both fade out over 0.5 s and the object hides and
// goes back to its place.
//
// addKeyAnimation has the direct children "KeyIcon" and "Text", addRotateAnimation "RotateIcon"
// and "Text". A fly-in of one kind hides the other kind's object at once (its flight ends there).
// A fly-in while one of the same kind still runs starts over from the object's place: the place is
// the one the object had before its first flight, so repeated grants never make it drift upwards.
//
// Subscribes OnShowAddKeyAnimation and OnShowAddRotateAnimation while enabled.
#include <cstdint>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Node;
}

namespace tenfold {

class AnimationGetKeyAndRotation : public engine::Component {
public:
    static constexpr float RISE = 50;
    static constexpr float RISE_SECONDS = 1;
    static constexpr float FADE_SECONDS = 0.5f;

    // Set by the scene.
    engine::Ref<engine::Node> addKeyAnimation;
    engine::Ref<engine::Node> addRotateAnimation;

    void OnEnable() override;
    void OnDisable() override;

    void OnShowAddKeyAnimation(std::int32_t keyNumber);
    void OnShowAddRotateAnimation(std::int32_t rotateNumber);

    // The direct child of obj with that name, or null.
    static engine::Node* GetChildWithName(engine::Node* obj, std::string_view name);

private:
    struct Flight {
        engine::Sequence sequence;
        engine::Vec3 home{};
        bool homeKnown = false;
    };
    void Play(engine::Node* shown, Flight& flight, std::string_view iconName, std::int32_t amount);
    // Ends the flight where it is and puts its object back at its place, hidden.
    static void Land(engine::Node* object, Flight& flight);

    Flight _key;
    Flight _rotate;
};

}  // namespace tenfold
