#pragma once
// The cost of a turned piece, shown as it is paid: the text on this component's own node (its
// content comes with the scene) flies from firstPosition to lastPosition while it fades in and
// out, then waits, invisible, back at firstPosition.
//
//   0 s     starts at firstPosition, transparent; moves to lastPosition over FLIGHT_SECONDS
//   0 s     fades in to full over FADE_IN_SECONDS
//   0.6 s   fades out to 0 over FADE_OUT_SECONDS
//   1.1 s   back at firstPosition, opacity 0
// A charge used while the previous flight still runs starts the flight again from the beginning.
//
// Subscribes OnRotateCompleteAndRemoveKeys while enabled.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Text;
}

namespace tenfold {

class RotateRemoveKey : public engine::Component {
public:
    static constexpr float FLIGHT_SECONDS = 1.0f;
    static constexpr float FADE_IN_SECONDS = 0.5f;
    static constexpr float FADE_OUT_DELAY = 0.6f;  // s after the start
    static constexpr float FADE_OUT_SECONDS = 0.5f;

    // Set by the scene: local positions.
    engine::Vec3 firstPosition{};
    engine::Vec3 lastPosition{};

    // The label on this component's own node, taken at Start.
    engine::Ref<engine::Text> numberKeyRemoveText;

    void OnRotateCompleteAndRemoveKeys(std::int32_t numberKeysRemove);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ResetToStart();

    engine::Sequence _flight;
};

}  // namespace tenfold
