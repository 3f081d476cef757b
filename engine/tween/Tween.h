#pragma once
// Handle of one value tween (see Tweens.h for the factories and the lifecycle).
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class Tween final : public TweenHandle<Tween> {
public:
    Tween() = default;  // a null handle: inactive, every call a no-op

    // Ignored by punches, which have their own curve.
    Tween& SetEase(Ease ease);
    // count = number of plays (1 = no repeat), -1 = endless. Inside a sequence an endless tween
    // plays once.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // The end value becomes start + the given value, the start being read when the tween
    // begins after its delay.
    Tween& SetRelative(bool relative = true);

private:
    Tween(TweenManager& manager, const TweenCore& core) : TweenHandle(manager, core) {}
    friend class TweenManager;
};

}  // namespace engine
