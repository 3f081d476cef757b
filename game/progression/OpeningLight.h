#pragma once
// The glow behind an opened chest, case or cup: every opening turns it the same way.
namespace engine {
class Node;
class Sequence;
}  // namespace engine

namespace tenfold {

class OpeningLight {
public:
    OpeningLight() = delete;

    static constexpr float TURN_DEGREES = -180;  // half a turn, clockwise

    // Joins the light's half turn (linear, relative) to `sequence`, or a pause as long when the
    // template has no light.
    static void Turn(engine::Sequence& sequence, engine::Node* light, float seconds);
};

}  // namespace tenfold
