#pragma once
// Asks the platform for the frame rate the game runs at, once per scene that makes a copy.
//
// Lifecycle: when it wakes, the first copy becomes `instance` and moves its object to the
// persistent scene; a later copy destroys its own object. Either way the frame rate is asked for
// (targetFrameRate, frames per second in a window; headless runs step a fixed virtual frame).
#include "engine/Component.h"

namespace tenfold {

class FPSHelper : public engine::Component {
public:
    static constexpr int TARGET_FRAME_RATE = 120;

    static FPSHelper* instance;

    int targetFrameRate = TARGET_FRAME_RATE;  // the scene may set another value (configuration)

    ~FPSHelper() override;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace tenfold
