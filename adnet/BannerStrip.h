#pragma once
// The banner: a strip across the whole bottom edge of the canvas, y BOTTOM..TOP (150 units high),
// marked "Ad". It takes the touches that land on it, so nothing beneath it is tapped by mistake.
//
// Node (stable name): "BannerStrip", active exactly while the banner shows.
#include "engine/Component.h"

namespace engine {
class Node;
}

namespace adnet {

class BannerStrip : public engine::Component {
public:
    static constexpr const char* NODE = "BannerStrip";
    static constexpr float BOTTOM = -960;
    static constexpr float TOP = -810;

    static BannerStrip* Build(engine::Node& parent);

    void SetShown(bool shown);
    bool isShown() const;
};

}  // namespace adnet
