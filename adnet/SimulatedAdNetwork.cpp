#include "adnet/SimulatedAdNetwork.h"

#include <utility>

#include "adnet/AdCardView.h"
#include "adnet/AdLayer.h"
#include "adnet/BannerStrip.h"
#include "adnet/RewardedVideoView.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Time.h"

namespace adnet {
namespace {

constexpr const char* PREFIX = "SimulatedAdNetwork: ";

double Now() { return engine::Engine::HasCurrent() ? engine::Time::realtimeSinceStartup() : 0.0; }

void Note(const std::string& line) { engine::Log::Info(PREFIX + line); }

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(AdNetworkSettings settings) : _settings(settings) {
    // The video stands still while the app is away; the listener list belongs to this object.
    _appStateListener = SubscribeAppState([this](AppState state) {
        _background = state == AppState::Background;
        if (AdLayer* layer = _layer.get()) layer->SetVideoPaused(_background);
    });
}

SimulatedAdNetwork::~SimulatedAdNetwork() {
    UnsubscribeAppState(_appStateListener);
    // A live layer means its engine is still running (the node dies with the engine otherwise).
    if (AdLayer* layer = _layer.get()) engine::Destroy(layer->node());
}

AdLayer* SimulatedAdNetwork::Layer() {
    if (!_layer && engine::Engine::HasCurrent()) {
        _layer = AdLayer::Create(weak_from_this());
        if (_layer) _layer->SetVideoPaused(_background);
    }
    return _layer.get();
}

void SimulatedAdNetwork::Initialize() {
    Layer();
    if (_initialized) return;
    _initialized = true;
    Note(std::string("initialised") + (_settings.answerNever ? "; requests will never be answered" : ""));
    for (std::size_t i = 0; i < AD_FORMAT_COUNT; ++i) {
        if (_slots[i].state == LoadState::Idle) StartLoad(static_cast<AdFormat>(i));
    }
}

bool SimulatedAdNetwork::adsRemoved() const { return engine::PlayerPrefs::GetInt(REMOVE_ADS_KEY, 0) != 0; }

bool SimulatedAdNetwork::Refused(AdFormat format) const { return format != AdFormat::RewardedVideo && adsRemoved(); }

bool SimulatedAdNetwork::IsCardOnScreen() const {
    const AdLayer* layer = _layer.get();
    return layer != nullptr && layer->IsCardOpen();
}

void SimulatedAdNetwork::StartLoad(AdFormat format) {
    Layer();  // the layer's frames end the load
    Slot& slot = SlotOf(format);
    slot.state = LoadState::Loading;
    slot.readyAt = Now() + _settings.LatencyOf(format);
}

void SimulatedAdNetwork::Later(Completion complete, bool ok) {
    if (!complete) return;
    Layer();
    _later.emplace_back(std::move(complete), ok);
}

void SimulatedAdNetwork::Request(AdFormat format, Completion complete) {
    if (Refused(format)) {
        Later(std::move(complete), false);
        return;
    }
    Slot& slot = SlotOf(format);
    if (slot.state == LoadState::Loaded) {
        Later(std::move(complete), true);
        return;
    }
    if (complete) slot.waiting.push_back(std::move(complete));
    if (slot.state == LoadState::Idle) StartLoad(format);
}

void SimulatedAdNetwork::FinishLoad(AdFormat format) {
    Slot& slot = SlotOf(format);
    const double fill = _settings.FillOf(format);
    const bool filled = fill >= 1 || (fill > 0 && engine::Random::Value() < fill);
    slot.state = filled ? LoadState::Loaded : LoadState::Idle;
    Note(std::string(AdFormatKey(format)) + (filled ? " loaded" : " not filled"));
    std::vector<Completion> waiting = std::exchange(slot.waiting, {});
    for (Completion& complete : waiting) {
        if (complete) complete(filled);
    }
}

void SimulatedAdNetwork::Tick() {
    // Answers queued before this frame; what they queue waits for the next one.
    auto due = std::exchange(_later, {});
    for (auto& [complete, ok] : due) complete(ok);

    if (!_settings.answerNever) {
        const double now = Now();
        for (std::size_t i = 0; i < AD_FORMAT_COUNT; ++i) {
            if (_slots[i].state == LoadState::Loading && now + engine::TIME_EPSILON >= _slots[i].readyAt) {
                FinishLoad(static_cast<AdFormat>(i));
            }
        }
    }
    RefreshBanner();
}

bool SimulatedAdNetwork::IsInterstitialAvailable() const {
    return !Refused(AdFormat::Interstitial) && Loaded(AdFormat::Interstitial);
}

void SimulatedAdNetwork::RequestInterstitial(Completion complete) {
    Request(AdFormat::Interstitial, std::move(complete));
}

void SimulatedAdNetwork::ShowInterstitial(Closed closed) { ShowCard(AdFormat::Interstitial, std::move(closed)); }

bool SimulatedAdNetwork::IsAppOpenAdAvailable() const {
    return !Refused(AdFormat::AppOpen) && Loaded(AdFormat::AppOpen);
}

void SimulatedAdNetwork::RequestAppOpenAd() { Request(AdFormat::AppOpen, nullptr); }

void SimulatedAdNetwork::ShowAppOpenAd(Closed closed) { ShowCard(AdFormat::AppOpen, std::move(closed)); }

void SimulatedAdNetwork::ShowCard(AdFormat format, Closed closed) {
    AdLayer* layer = Layer();
    const char* name = AdFormatKey(format);
    if (Refused(format) || !Loaded(format) || layer == nullptr || IsCardOnScreen()) {
        Note(std::string(name) + " not shown: " +
             (Refused(format)   ? "ads are removed"
              : !Loaded(format) ? "none loaded"
                                : "another ad is on screen"));
        if (closed) closed();
        return;
    }
    ++_adsShown;
    Note(std::string(name) + " shown");
    const auto kind = format == AdFormat::AppOpen ? AdCardView::Kind::AppOpen : AdCardView::Kind::Interstitial;
    layer->card().Open(kind, _settings.closeDelay, [format, closed = std::move(closed)] {
        Note(std::string(AdFormatKey(format)) + " closed");
        if (closed) closed();
    });
    StartLoad(format);
}

bool SimulatedAdNetwork::IsRewardedVideoAvailable() const { return Loaded(AdFormat::RewardedVideo); }

void SimulatedAdNetwork::RequestRewardedVideo(Completion complete) {
    Request(AdFormat::RewardedVideo, std::move(complete));
}

void SimulatedAdNetwork::ShowRewardedVideo(Completion complete) {
    AdLayer* layer = Layer();
    if (!Loaded(AdFormat::RewardedVideo) || layer == nullptr || IsCardOnScreen()) {
        Note(std::string("rewarded not shown: ") +
             (!Loaded(AdFormat::RewardedVideo) ? "none loaded" : "another ad is on screen"));
        Later(std::move(complete), false);
        return;
    }
    ++_adsShown;
    Note("rewarded shown");
    layer->video().Open(_settings.videoSeconds,
                        [weak = weak_from_this(), complete = std::move(complete)](bool watched) {
                            if (auto self = weak.lock(); self && watched) ++self->_videosWatched;
                            Note(watched ? "rewarded watched to the end" : "rewarded closed early: no reward");
                            if (complete) complete(watched);
                        });
    StartLoad(AdFormat::RewardedVideo);
}

void SimulatedAdNetwork::ShowBanner(BannerPosition, BannerType) {
    if (Refused(AdFormat::Banner)) return;
    _bannerWanted = true;
    if (SlotOf(AdFormat::Banner).state == LoadState::Idle) StartLoad(AdFormat::Banner);
    RefreshBanner();
}

void SimulatedAdNetwork::HideBanner() {
    _bannerWanted = false;
    RefreshBanner();
}

bool SimulatedAdNetwork::IsBannerOnScreen() const {
    const AdLayer* layer = _layer.get();
    return layer != nullptr && layer->banner()->isShown();
}

void SimulatedAdNetwork::RefreshBanner() {
    AdLayer* layer = _layer.get();
    if (layer == nullptr) return;
    const bool show = _bannerWanted && !Refused(AdFormat::Banner) && Loaded(AdFormat::Banner);
    if (show != layer->banner()->isShown()) {
        Note(show ? "banner shown" : "banner hidden");
        layer->banner()->SetShown(show);
    }
}

void SimulatedAdNetwork::RemoveAds(bool remove) {
    // Written only on a change: the game clears the switch at every scene start.
    if (remove != adsRemoved()) {
        Note(remove ? "ads removed" : "ads allowed again");
        engine::PlayerPrefs::SetInt(REMOVE_ADS_KEY, remove ? 1 : 0);
    }
    if (remove) _bannerWanted = false;
    RefreshBanner();
}

}  // namespace adnet
