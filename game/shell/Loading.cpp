#include "game/shell/Loading.h"

#include <cmath>

#include "engine/Node.h"
#include "engine/Time.h"

namespace tenfold {

void Loading::Start() { ownRect = node(); }

void Loading::Update() {
    engine::Node* rect = ownRect.get();
    if (rect == nullptr) return;
    const float step = rotateSpeed * engine::Time::deltaTime();
    if (step == 0) return;  // a paused clock moves nothing and marks nothing for redrawing
    // Kept within one turn, so the angle never grows large enough to lose precision.
    rect->SetLocalRotation(std::fmod(rect->localRotation() - step, 360.f));
}

}  // namespace tenfold
