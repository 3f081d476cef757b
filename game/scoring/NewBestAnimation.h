#pragma once
// Pops up the new-best banner: on each OnNewBest a fresh copy of the template scales from 0.01
// to 1 over 2 s (OutElastic). When the scale-in starts the copy shows and "Reward2" plays; its
// "FireworkStar" child (if the template has one) shows 0.5 s later, and the copy is destroyed
// 2.0 s after the start (0.5 s + 1.5 s, game time), about when the scale-in ends.
#include <string_view>

#include "engine/Component.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"

namespace engine {
class Node;
class Routine;
}  // namespace engine

namespace tenfold {

class NewBestAnimation : public engine::Component {
public:
    static constexpr const char* FIREWORK_STAR = "FireworkStar";
    static constexpr float SCALE_SECONDS = 2.0f;
    static constexpr float FIREWORK_DELAY = 0.5f;  // s after the scale-in starts
    static constexpr float LIFE_AFTER_FIREWORK = 1.5f;

    engine::Prefab newBestObject;  // set by the scene
    engine::Ref<engine::Node> _newBestObject;
    engine::Ref<engine::Node> _firework;

    void OnNewBest();
    static engine::Node* GetChildWithName(const engine::Node* obj, std::string_view name);

    void OnEnable() override;
    void OnDisable() override;

private:
    // Owns its copy and firework through the arguments, so two banners never share them.
    engine::Routine ShowFirework(engine::Ref<engine::Node> banner, engine::Ref<engine::Node> star);
};

}  // namespace tenfold
