#pragma once
// The objects that outlive scene loads: cloud start-up, push messages, the frame-rate setter and
// the app-wide popups. Every scene that can be the first one adds them; the copies a later scene
// makes remove themselves.
//
// The popups hang from a persistent root in overlay layer POPUP_SORTING_ORDER: drawn above the
// active scene and hit by touches before it. While one shows, its dimmed backdrop takes every
// touch, so nothing under it can be pressed.
#include <string>

#include "engine/Math.h"

namespace engine {
class Scene;
}

namespace scenes {

struct PopupLayout {
    static constexpr int POPUP_SORTING_ORDER = 100;
    static constexpr engine::Vec2 PANEL{860, 480};
    static constexpr engine::Vec3 TEXT{0, 70, 0};
    static constexpr engine::Vec2 TEXT_BOX{740, 220};
    static constexpr float TEXT_FONT = 58;
    static constexpr engine::Vec2 BUTTON{300, 130};
    static constexpr float BUTTON_Y = -135;
    static constexpr float BUTTON_FONT = 60;
    static constexpr float CONFIRM_BUTTON_X = 180;  // "No" at -x, "Yes" at +x
};

void AddLongLivedObjects(engine::Scene& scene);

}  // namespace scenes
