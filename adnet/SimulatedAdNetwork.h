#pragma once
// The desktop build's ad network: every format "loads" after its configured latency (seconds of
// real time, so a frozen game clock does not hold it up) and fills with its configured chance,
// drawn from engine::Random (only when the chance lies strictly between 0 and 1, so the default
// full fill leaves the game's random sequence untouched). Settings: AdNetworkSettings.h.
//
// Loading. Initialize starts one load of every format; a shown ad starts the next load of its
// format at once, as a mediation SDK keeps its cache full. A load that does not fill leaves the
// format unloaded until the next request (for the banner: the next ShowBanner). A request while
// a load is under way joins it; a request while an ad is loaded answers true on the next frame.
// With `answerNever` loads never end and requests never answer.
//
// Showing. The ads are real UI in the overlay layer AdLayer::SORTING_ORDER of the persistent
// scene, above every scene, popup and the resume overlay (AdLayer.h lists the node names that
// the bot and the scenario scripts tap):
//   interstitial, app-open  full-screen card "AdCard"; its close button "AdCloseButton"
//                           appears after `closeDelay`; `closed` runs when it is tapped
//   rewarded video          full-screen card "RewardedVideoCard" with a progress bar and a
//                           countdown; "RewardedCloseButton" is there from the start: closing
//                           early answers complete(false); reaching the end closes the card and
//                           answers complete(true). The video stands still while the app is in
//                           the background (its own app-state reports).
//   banner                  strip "BannerStrip", y -960..-810 of the canvas, full width; shown
//                           at once when a banner is loaded, else as soon as one loads
// One card at a time: a show call while a card is up is refused like a show with nothing loaded
// (closed at once; complete(false) on the next frame). Cards take every touch.
//
// Remove-ads switch: PlayerPrefs REMOVE_ADS_KEY (1 = on), so it outlives the process. While on,
// banners, interstitials and app-open ads are neither available nor shown; rewarded videos are
// not affected.
//
// Failures the callers see: ShowInterstitial / ShowAppOpenAd with nothing to show call `closed`
// inside the call (as the interface documents); ShowRewardedVideo with nothing to show answers
// false on the next frame; requests refused by the switch answer false on the next frame.
#include <array>
#include <memory>
#include <vector>

#include "adnet/AdNetwork.h"
#include "adnet/AdNetworkSettings.h"
#include "engine/Ref.h"

namespace adnet {

class AdLayer;

class SimulatedAdNetwork final : public AdNetwork, public std::enable_shared_from_this<SimulatedAdNetwork> {
public:
    static constexpr const char* REMOVE_ADS_KEY = "Remove_Ads";

    // Make it with std::make_shared: the overlay layer refers back to it weakly.
    explicit SimulatedAdNetwork(AdNetworkSettings settings = AdNetworkSettings::FromSettings());
    ~SimulatedAdNetwork() override;

    void Initialize() override;
    bool IsInterstitialAvailable() const override;
    void RequestInterstitial(Completion complete) override;
    void ShowInterstitial(Closed closed) override;
    bool IsRewardedVideoAvailable() const override;
    void RequestRewardedVideo(Completion complete) override;
    void ShowRewardedVideo(Completion complete) override;
    bool IsAppOpenAdAvailable() const override;
    void RequestAppOpenAd() override;
    void ShowAppOpenAd(Closed closed) override;
    void ShowBanner(BannerPosition position, BannerType type) override;
    void HideBanner() override;
    bool IsBannerOnScreen() const override;
    void RemoveAds(bool remove) override;

    const AdNetworkSettings& settings() const { return _settings; }
    bool adsRemoved() const;
    // A full-screen card (interstitial, app-open or rewarded video) is up.
    bool IsCardOnScreen() const;
    // Full-screen ads put on screen, and rewarded videos watched to the end, since construction.
    int adsShown() const { return _adsShown; }
    int videosWatched() const { return _videosWatched; }

    // Called by the layer once a frame: ends due loads and answers what waits.
    void Tick();

private:
    enum class LoadState { Idle, Loading, Loaded };
    struct Slot {
        LoadState state = LoadState::Idle;
        double readyAt = 0;  // Time::realtimeSinceStartup() at which the load ends
        std::vector<Completion> waiting;
    };

    Slot& SlotOf(AdFormat format) { return _slots[static_cast<std::size_t>(format)]; }
    const Slot& SlotOf(AdFormat format) const { return _slots[static_cast<std::size_t>(format)]; }
    bool Loaded(AdFormat format) const { return SlotOf(format).state == LoadState::Loaded; }
    bool Refused(AdFormat format) const;
    void StartLoad(AdFormat format);
    void Request(AdFormat format, Completion complete);
    void FinishLoad(AdFormat format);
    void ShowCard(AdFormat format, Closed closed);
    // Runs on the next frame, never inside the asking call.
    void Later(Completion complete, bool ok);
    void RefreshBanner();
    AdLayer* Layer();

    AdNetworkSettings _settings;
    std::array<Slot, AD_FORMAT_COUNT> _slots;
    std::vector<std::pair<Completion, bool>> _later;
    engine::Ref<AdLayer> _layer;
    bool _initialized = false;
    bool _bannerWanted = false;
    bool _background = false;
    int _appStateListener = 0;
    int _adsShown = 0;
    int _videosWatched = 0;
};

}  // namespace adnet
