#pragma once
// The ads tests' world: a headless engine with the three scenes in build order ("Loading",
// "Home", "Game"), a virtual wall clock, a live record the rules read, and a stand-in ad network
// whose answers the test delivers by hand, as late as it likes.
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "adnet/AdNetwork.h"
#include "common/TempDataFolder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "engine/headless/HeadlessPlatform.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsRules.h"
#include "game/state/GameData.h"
#include "game/state/GameEvents.h"
#include "game/state/GameManager.h"

namespace tenfold::testing {

// Records every call; availability is set by the test, request answers wait in a list until the
// test answers them, shown ads stay open until the test closes them.
class FakeAdNetwork final : public adnet::AdNetwork {
public:
    bool interstitialReady = false;
    bool rewardedReady = false;
    bool appOpenReady = false;
    bool bannerShown = false;
    int initializeCalls = 0;
    int interstitialShows = 0;
    int rewardedShows = 0;
    int appOpenShows = 0;
    int appOpenRequests = 0;
    int bannerShows = 0;
    int bannerHides = 0;
    std::vector<bool> removeAdsCalls;
    std::vector<Completion> rewardRequests;  // unanswered, oldest first
    Closed interstitialClosed;
    Completion rewardedFinished;
    Closed appOpenClosed;

    void Initialize() override { ++initializeCalls; }
    bool IsInterstitialAvailable() const override { return interstitialReady; }
    void RequestInterstitial(Completion complete) override {
        if (complete) complete(interstitialReady);
    }
    void ShowInterstitial(Closed closed) override {
        ++interstitialShows;
        interstitialClosed = std::move(closed);
    }
    bool IsRewardedVideoAvailable() const override { return rewardedReady; }
    void RequestRewardedVideo(Completion complete) override { rewardRequests.push_back(std::move(complete)); }
    void ShowRewardedVideo(Completion complete) override {
        ++rewardedShows;
        rewardedFinished = std::move(complete);
    }
    bool IsAppOpenAdAvailable() const override { return appOpenReady; }
    void RequestAppOpenAd() override { ++appOpenRequests; }
    void ShowAppOpenAd(Closed closed) override {
        ++appOpenShows;
        appOpenReady = false;
        appOpenClosed = std::move(closed);
    }
    void ShowBanner(adnet::BannerPosition, adnet::BannerType) override {
        ++bannerShows;
        bannerShown = true;
    }
    void HideBanner() override {
        ++bannerHides;
        bannerShown = false;
    }
    bool IsBannerOnScreen() const override { return bannerShown; }
    void RemoveAds(bool remove) override { removeAdsCalls.push_back(remove); }

    // Answers the index-th request made so far (0 = the first), however late.
    void AnswerRewardRequest(std::size_t index, bool ok) {
        Completion answer = std::move(rewardRequests.at(index));
        if (answer) answer(ok);
    }
    void CloseAppOpen() {
        if (Closed closed = std::exchange(appOpenClosed, nullptr)) closed();
    }
};

struct AdsFixture : ::testing::Test {
    static constexpr std::int64_t START_MS = 1'798'000'000'000;

    testing_support::TempDataFolder data{testing_support::QUIET};  // and a fresh engine context
    engine::VirtualWallClock clock{START_MS};
    engine::HeadlessPlatform platform;
    std::shared_ptr<FakeAdNetwork> network = std::make_shared<FakeAdNetwork>();
    std::unique_ptr<engine::Engine> engine;
    engine::LogCapture log;
    std::shared_ptr<GameData> record = std::make_shared<GameData>();
    // Extra content of the "Game" scene, built after the AdsManager.
    std::function<void(engine::Scene&)> buildGame;
    std::function<void(engine::Scene&)> buildHome;
    bool withAdsManager = true;

    void SetUp() override {
        engine::WallClock::Install(&clock);
        adnet::AdNetwork::Install(network);
        AdsRules::ResetStamps();
        record->session = START_MS;
        GameManager::CurrentGameData = record;
        engine = std::make_unique<engine::Engine>(platform);
        engine->scenes().Register("Loading", [](engine::Scene&) {});
        engine->scenes().Register("Home", [this](engine::Scene& scene) {
            if (buildHome) buildHome(scene);
        });
        engine->scenes().Register("Game", [this](engine::Scene& scene) {
            if (withAdsManager) {
                engine::Node* ads = scene.CreateRoot("AdsManager");
                AdsManager* manager = ads->AddComponent<AdsManager>();
                manager->loadingObj = [] { return engine::Node::Create("Loading"); };
            }
            if (buildGame) buildGame(scene);
        });
    }
    void TearDown() override {
        engine.reset();
        adnet::AdNetwork::Install(nullptr);
        AdsRules::ResetStamps();
        GameEvents::ClearAll();
        GameManager::CurrentGameData.reset();
    }

    void Load(const std::string& scene = "Game") {
        engine->scenes().LoadSceneNow(scene);
        engine->Tick();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Tick();
    }
    // Frames of the headless step (1/60 s, game and real time alike while the scale is 1).
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    // Moves the wall clock only: the rules read it, frames do not move it (unless
    // WallClockFollowsFrames was called).
    void AdvanceMs(std::int64_t ms) { clock.Advance(ms); }
    // From now on every frame also moves the wall clock by its real step, as a headless run of
    // the app does, so game-time timers and wall-clock rules meet.
    void WallClockFollowsFrames() {
        engine->AddFrameStartHook([this, last = platform.FrameClockSeconds(), pendingMs = 0.0]() mutable {
            const double now = platform.FrameClockSeconds();
            pendingMs += (now - last) * 1000.0;
            last = now;
            const double whole = std::floor(pendingMs);
            pendingMs -= whole;
            clock.Advance(static_cast<std::int64_t>(whole));
        });
    }

    AdsManager& Ads() const { return *AdsManager::instance; }
    bool LoadingShown() const { return Ads().loadingInstance.get() != nullptr; }
    int Logged(std::string_view line) const { return log.Count(line); }
};

}  // namespace tenfold::testing
