#pragma once
// Builds the key case of the home screen around y -380: the case button with its turning and
// still glows, the bar of keys towards the next case, the "k/20" label and the case opening
// (HomeCaseController), which plays over the whole screen.
#include "engine/Math.h"

namespace engine {
class Node;
}

namespace scenes {

struct HomeProgressLayout {
    static constexpr engine::Vec3 CASE_BUTTON{0, -330, 0};
    static constexpr engine::Vec2 CASE_BUTTON_SIZE{150, 150};
    static constexpr engine::Vec3 BAR{0, -450, 0};
    static constexpr engine::Vec2 BAR_SIZE{420, 40};
    static constexpr float KEYS_FONT = 30;
    static constexpr engine::Vec3 OPENING_CENTER{0, 100, 0};  // local to the canvas
};

void BuildHomeKeyCase(engine::Node* canvas);

}  // namespace scenes
