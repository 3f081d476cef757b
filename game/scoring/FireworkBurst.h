#pragma once
// A burst of sparks: each time the node is shown, every child flies out from the centre to the
// place the scene gave it, spinning, then fades away. Purely decorative; the scene lays the
// children out (their positions at the first showing are the burst's end points).
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace tenfold {

class FireworkBurst : public engine::Component {
public:
    float seconds = 0.8f;     // flight of a spark
    float spinDegrees = 180;  // turn over the flight
    float startScale = 0.2f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<engine::Vec3> _endPositions;
    std::vector<engine::Vec3> _endScales;
};

}  // namespace tenfold
