#include "adnet/AdNetwork.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace adnet {
namespace {

// Stands in until a network is installed: nothing ever loads, so every caller takes its
// no-ad path at once instead of waiting.
class NoFillNetwork final : public AdNetwork {
public:
    void Initialize() override {}
    bool IsInterstitialAvailable() const override { return false; }
    // Answers before returning, so a caller must have its own state ready before it asks.
    void RequestInterstitial(Completion complete) override {
        if (complete) complete(false);
    }
    void ShowInterstitial(Closed closed) override {
        if (closed) closed();
    }
    bool IsRewardedVideoAvailable() const override { return false; }
    void RequestRewardedVideo(Completion complete) override {
        if (complete) complete(false);
    }
    void ShowRewardedVideo(Completion complete) override {
        if (complete) complete(false);
    }
    bool IsAppOpenAdAvailable() const override { return false; }
    void RequestAppOpenAd() override {}
    void ShowAppOpenAd(Closed closed) override {
        if (closed) closed();
    }
    void ShowBanner(BannerPosition, BannerType) override {}
    void HideBanner() override {}
    bool IsBannerOnScreen() const override { return false; }
    void RemoveAds(bool) override {}
};

// Created on first use, so it does not depend on the order in which static objects are set up.
std::shared_ptr<AdNetwork>& Installed() {
    static std::shared_ptr<AdNetwork> network = std::make_shared<NoFillNetwork>();
    return network;
}

}  // namespace

struct AdNetwork::Listeners {
    int nextId = 1;
    std::vector<std::pair<int, AppStateListener>> entries;
};

std::string_view AppStateName(AppState state) { return state == AppState::Foreground ? "Foreground" : "Background"; }

AdNetwork::~AdNetwork() = default;

// The reference is good only while that network is alive; code that spans an Install should hold
// CurrentShared() instead.
AdNetwork& AdNetwork::Current() { return *Installed(); }

std::shared_ptr<AdNetwork> AdNetwork::CurrentShared() { return Installed(); }

void AdNetwork::Install(std::shared_ptr<AdNetwork> network) {
    // Null brings the no-fill network back, which keeps the pointer from ever being empty.
    Installed() = network ? std::move(network) : std::make_shared<NoFillNetwork>();
}

int AdNetwork::SubscribeAppState(AppStateListener listener) {
    if (!_listeners) _listeners = std::make_shared<Listeners>();
    // Ids count up from 1 and are not reused, so a stale id cannot remove someone else's listener.
    const int id = _listeners->nextId++;
    _listeners->entries.emplace_back(id, std::move(listener));
    return id;
}

void AdNetwork::UnsubscribeAppState(int id) {
    if (!_listeners) return;
    std::erase_if(_listeners->entries, [id](const auto& entry) { return entry.first == id; });
}

void AdNetwork::NotifyAppState(AppState state) {
    if (!_listeners) return;
    // A listener may subscribe or unsubscribe while it runs: call a copy, skipping the removed.
    const auto entries = _listeners->entries;
    // If the first listener removes the second, the second is skipped in this round; one that is
    // added meanwhile is not in the copy and first hears the next report.
    for (const auto& entry : entries) {
        const int id = entry.first;
        const bool stillThere = std::any_of(_listeners->entries.begin(), _listeners->entries.end(),
                                            [id](const auto& other) { return other.first == id; });
        if (stillThere && entry.second) entry.second(state);
    }
}

}  // namespace adnet
