/*
 * Writes a value tween's settings into its core; when Core() is null the setters change nothing
 * but still chain.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenCore.h"

namespace engine {

Tween& Tween::SetEase(Ease ease) {
    if (TweenCore* c = Core()) c->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (TweenCore* c = Core()) {
        // -3 is stored as -1, 0 as 1.
        c->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        c->loopType = type;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (TweenCore* c = Core()) c->relative = relative;
    return *this;
}

}  // namespace engine
