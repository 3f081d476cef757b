#pragma once
// The new-best look of the game screen: on OnNewBestSkin the overlay shows and its image fades
// from transparent to full over 0.5 s. Nothing hides it again; it stays until the scene reloads.
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Node;
}

namespace tenfold {

class NewBestSkinManager : public engine::Component {
public:
    static constexpr float FADE_SECONDS = 0.5f;

    engine::Ref<engine::Node> newBestSkin;  // set by the scene; carries an engine::Image

    void OnNewBestSkin();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tenfold
