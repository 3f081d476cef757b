#pragma once
// A spinning loading indicator: turns its own rectangle clockwise at rotateSpeed degrees per
// second of game time, so it stands still while the game clock is paused (time scale 0).
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Node;
}

namespace tenfold {

class Loading : public engine::Component {
public:
    engine::Ref<engine::Node> ownRect;  // taken at Start: this component's node
    float rotateSpeed = 500;            // degrees per second; the scene may set another value

    void Start() override;
    void Update() override;
};

}  // namespace tenfold
