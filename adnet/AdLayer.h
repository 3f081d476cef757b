#pragma once
// The simulated network's overlay layer: a root of the persistent scene at SORTING_ORDER, above
// every scene, the popups and the resume overlay, holding the banner strip and the full-screen
// cards (a card above the banner). Its Update is the network's frame: loads end and queued
// answers go out there. The cards are built when first opened: their pictures take tens of
// milliseconds to paint, which the start of the app must not pay.
//
// Node names (stable; the bot and scenario scripts tap by name):
//   "AdLayer"             this root
//   "AdCard"              interstitial / app-open card; "AdCloseButton" closes it
//   "RewardedVideoCard"   rewarded video; "RewardedCloseButton" closes it early (no reward),
//                         "RewardedProgressBar", "RewardedCountdown"
//   "BannerStrip"         the banner, y -960..-810
#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace adnet {

class AdCardView;
class BannerStrip;
class RewardedVideoView;
class SimulatedAdNetwork;

class AdLayer : public engine::Component {
public:
    static constexpr int SORTING_ORDER = 300;
    static constexpr const char* NODE = "AdLayer";

    // Builds the layer in the running engine's persistent scene.
    static AdLayer* Create(std::weak_ptr<SimulatedAdNetwork> network);

    // Built on first use.
    AdCardView& card();
    RewardedVideoView& video();
    BannerStrip* banner() const { return _banner.get(); }
    // A full-screen card is open (false for a card not built yet).
    bool IsCardOpen() const;
    // Applies to the video now and to a video built later.
    void SetVideoPaused(bool paused);

    void Update() override;

private:
    std::weak_ptr<SimulatedAdNetwork> _network;
    engine::Ref<AdCardView> _card;
    engine::Ref<RewardedVideoView> _video;
    engine::Ref<BannerStrip> _banner;
    bool _videoPaused = false;
};

}  // namespace adnet
