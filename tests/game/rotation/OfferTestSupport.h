#pragma once
// The rotation part of the game screen with its offer of charges, an AdsManager over a stand-in
// ad network whose answers the test gives by hand (as late as it likes), and a recorder of the
// hub events the offer raises.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "adnet/AdNetwork.h"
#include "engine/Component.h"
#include "engine/Scene.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsRules.h"
#include "game/rotation/AnimationGetKeyAndRotation.h"
#include "game/rotation/GetRotationBoard.h"
#include "game/rotation/WatchAdsButton.h"
#include "game/state/GameEvents.h"
#include "scenes/RotationBuilder.h"
#include "tests/game/ads/AdsTestSupport.h"
#include "tests/game/rotation/RotationTestSupport.h"

namespace tenfold::testing {

// OnPopupShow, OnRotateChange and OnShowAddRotateAnimation, in order.
class OfferRecorder : public engine::Component {
public:
    std::vector<std::string> events;

    void OnEnable() override {
        GameEvents::OnPopupShow.Subscribe(this, &OfferRecorder::OnPopupShow);
        GameEvents::OnRotateChange.Subscribe(this, &OfferRecorder::OnRotateChange);
        GameEvents::OnShowAddRotateAnimation.Subscribe(this, &OfferRecorder::OnShowAddRotateAnimation);
    }
    void OnDisable() override {
        GameEvents::OnPopupShow.Unsubscribe(this, &OfferRecorder::OnPopupShow);
        GameEvents::OnRotateChange.Unsubscribe(this, &OfferRecorder::OnRotateChange);
        GameEvents::OnShowAddRotateAnimation.Unsubscribe(this, &OfferRecorder::OnShowAddRotateAnimation);
    }

private:
    void OnPopupShow(bool shown) { events.push_back(shown ? "OnPopupShow(true)" : "OnPopupShow(false)"); }
    void OnRotateChange() { events.push_back("OnRotateChange"); }
    void OnShowAddRotateAnimation(std::int32_t n) {
        events.push_back("OnShowAddRotateAnimation(" + std::to_string(n) + ")");
    }
};

struct OfferFixture : RotationFixture {
    std::shared_ptr<FakeAdNetwork> network = std::make_shared<FakeAdNetwork>();
    scenes::RotationOfferNodes offer;
    OfferRecorder* hub = nullptr;

    void SetUp() override {
        RotationFixture::SetUp();
        adnet::AdNetwork::Install(network);
        AdsRules::ResetStamps();
    }
    void TearDown() override {
        RotationFixture::TearDown();
        adnet::AdNetwork::Install(nullptr);
        AdsRules::ResetStamps();
    }

    // The game screen with `charges` rotation charges, the offer built over it as in the game scene.
    void Start(const SavedGame& game, int charges, int keys = 0) {
        RotationFixture::Start(game, charges, keys);
        engine::Scene& scene = *engine->scenes().activeScene();
        auto* ads = scene.CreateRoot("AdsManager")->AddComponent<AdsManager>();
        ads->loadingObj = [] { return engine::Node::Create("Loading"); };
        offer = scenes::BuildRotationOffer(board.board->parent(), rotation);
        hub = scene.CreateRoot("OfferRecorder")->AddComponent<OfferRecorder>();
        Frames(2);
    }

    GetRotationBoard& Offer() const { return *offer.getRotationBoard; }
    static bool Shown(const engine::Ref<engine::Node>& node) { return node && node->activeInHierarchy(); }
    bool PopupOpen() const { return Shown(Offer().getRotationPopup) && Shown(Offer().dimBackground); }
    bool Loading() const { return Shown(Offer().requestAdsLoading); }
    bool FailureShown() const { return Shown(Offer().requestFailedPopup); }
    engine::Vec2 At(const tenfold::WatchAdsButton* button) const { return button->node()->position().xy(); }

    // Opens the offer with a tap on the disabled rotate button and waits for the scale-in.
    void OpenOffer() {
        Tap(ButtonPoint());
        Seconds(GetRotationBoard::POPUP_SECONDS + 0.1);
    }
    void TapWatch() {
        Tap(At(offer.watchButton));
        Frames(1);
    }
    // Waits through the facade's loading overlay, up to the network showing the video.
    void UntilVideoShows() { Seconds(1.1); }
    void FinishVideo(bool watched) {
        ASSERT_TRUE(network->rewardedFinished) << "no video is showing";
        auto finished = std::exchange(network->rewardedFinished, nullptr);
        finished(watched);
    }
};

}  // namespace tenfold::testing
