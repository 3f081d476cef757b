#pragma once
// What the two case-opening animations share (OpenCaseHandler in the game scene,
// HomeCaseController at home). The keys and charges change at the tap, before this runs, so an
// animation cut short (a scene change, a quit) loses nothing.
//
// Timeline of OnOpenCase (game time):
//   0       ReportRunning(true); copies of `dim` and `chest` made under this node; the chest at
//           caseStartPosition's world position, scale 2, closed look, dim shown
//   1.2 s   grown to 4 at centerPosition (local); "Reward" plays; the light starts a half turn of
//           1.3 s, the open look shows and a copy of `rotateObject` rises from centerPosition
//   2.5 s   the light turns on and fades with the open look for 1 s
//   3.5 s   the copies go; ReportRunning(false)
// Each opening owns its copies, so one that starts while another runs plays beside it.
#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"

namespace engine {
class Node;
}

namespace tenfold {

class CaseOpenAnimation : public engine::Component {
public:
    static constexpr float START_SCALE = 2;
    static constexpr float OPEN_SCALE = 4;
    static constexpr float FLY_IN_SECONDS = 1.2f;
    static constexpr float OPEN_SECONDS = 1.3f;
    static constexpr float FADE_SECONDS = 1;
    static constexpr engine::Vec3 ROTATE_OBJECT_SCALE{1, 1, 1.3f};
    static constexpr float ROTATE_OBJECT_DELAY = 0.025f;
    static constexpr engine::Vec3 ROTATE_OBJECT_RISE{0, 230, 0};
    static constexpr float ROTATE_OBJECT_RISE_SECONDS = 0.3f;
    static constexpr float ROTATE_OBJECT_GROWN = 4;
    static constexpr float ROTATE_OBJECT_GROW_SECONDS = 1;

    // Set by the scene.
    engine::Ref<engine::Node> caseStartPosition;
    engine::Vec3 centerPosition{};
    engine::Prefab dim;
    engine::Prefab chest;  // children "ChestNotOpen", "ChestOpened", "LightBack"
    engine::Prefab rotateObject;

    void OnOpenCase();
    bool running() const { return _running > 0; }

protected:
    virtual void ReportRunning(bool running) = 0;

private:
    struct Opening {
        engine::Ref<engine::Node> _dim;
        engine::Ref<engine::Node> _chestObject;
        engine::Ref<engine::Node> _chestNotOpen;
        engine::Ref<engine::Node> _chestOpen;
        engine::Ref<engine::Node> _lightBack;
    };
    void JustOpenChest(const std::shared_ptr<Opening>& opening);
    void ShowRotateAnimation();
    void Finish(const std::shared_ptr<Opening>& opening);

    int _running = 0;  // openings under way
};

}  // namespace tenfold
