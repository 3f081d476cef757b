/*
 * Owns the ad overlays' place in the scene and drives the network from the frame loop. Create
 * builds the root with its banner; card() and video() add the full-screen views on first use, and
 * Update ticks the network for as long as it exists, since the layer holds it only weakly.
 */
#include "adnet/AdLayer.h"

#include <utility>

#include "adnet/AdCardView.h"
#include "adnet/BannerStrip.h"
#include "adnet/RewardedVideoView.h"
#include "adnet/SimulatedAdNetwork.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Viewport.h"

namespace adnet {

AdLayer* AdLayer::Create(std::weak_ptr<SimulatedAdNetwork> network) {
    // Built detached and attached whole, so every part wakes at once.
    auto root = engine::Node::Create(NODE);
    root->SetSizeDelta({engine::Viewport::CANVAS_WIDTH, engine::Viewport::CANVAS_HEIGHT});
    auto* layer = root->AddComponent<AdLayer>();
    layer->_network = std::move(network);
    layer->_banner = BannerStrip::Build(*root);  // first child: the cards are drawn above it
    // Ownership of the root moves to the scene; the layer pointer stays usable because the node
    // itself is not copied.
    engine::Node* attached = engine::Engine::Current().scenes().persistentScene().AddRoot(std::move(root));
    attached->SetSortingOrder(SORTING_ORDER);
    return layer;
}

AdCardView& AdLayer::card() {
    if (!_card) _card = AdCardView::Build(*node());
    return *_card;
}

RewardedVideoView& AdLayer::video() {
    if (!_video) {
        _video = RewardedVideoView::Build(*node());
        _video->SetPaused(_videoPaused);
    }
    return *_video;
}

// Tests the members directly, because card() and video() would build the views just to answer.
bool AdLayer::IsCardOpen() const { return (_card && _card->isOpen()) || (_video && _video->isOpen()); }

void AdLayer::SetVideoPaused(bool paused) {
    _videoPaused = paused;
    if (_video) _video->SetPaused(paused);
}

void AdLayer::Update() {
    if (auto network = _network.lock()) network->Tick();
}

}  // namespace adnet
