// The offer of rotation charges for a rewarded video, played by touch on the game screen: opening
// it from the disabled rotate button, the request and its 10 s time-out, late answers, the video
// watched or closed early, and the grant.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "tests/game/rotation/OfferTestSupport.h"

namespace tenfold {
namespace {

using State = RotateHandler::State;
// An empty board, three pieces in the tray and nothing in the hold slot. The tests pair it with 0
// charges, which disables the rotate button, and a tap on it then opens the offer.
const testing::SavedGame TRAY{{}, {"Shape4", "Shape1", "Shape8.1", std::nullopt}};

struct GetRotationBoardTest : testing::OfferFixture {
    std::string FlyInText() const {
        engine::Node* text = offer.flyIns->addRotateAnimation->GetChildWithName("Text");
        return text->GetComponent<engine::Text>()->text;
    }
};

// Follows the whole successful path: the answer closes the popup, the video shows after the
// loading overlay, and its end starts the one-second wait before the grant.
TEST_F(GetRotationBoardTest, AWatchedVideoGrantsTwoChargesASecondLaterSavesThemAndEnablesTheButton) {
    Start(TRAY, 0);
    ASSERT_EQ(ButtonState(), State::Disable);
    OpenOffer();
    EXPECT_TRUE(PopupOpen());
    EXPECT_EQ(hub->events, std::vector<std::string>{"OnPopupShow(true)"});
    DragTo(0, 0, 0);
    EXPECT_TRUE(Occupied().empty()) << "the board behind the popup took a drop";

    TapWatch();
    EXPECT_TRUE(Loading());
    ASSERT_EQ(network->rewardRequests.size(), 1u);
    // The first argument is the request's index in `rewardRequests`, in the order the requests
    // were made.
    network->AnswerRewardRequest(0, true);
    EXPECT_FALSE(Loading());
    EXPECT_FALSE(PopupOpen());
    UntilVideoShows();
    ASSERT_EQ(network->rewardedShows, 1);

    FinishVideo(true);
    // The two waits bracket the delay: nothing at 0.9 s, granted by 1.1 s.
    Seconds(0.9);
    EXPECT_EQ(ChargesInRecord(), 0) << "granted before the second was up";
    Seconds(0.2);
    EXPECT_EQ(ChargesInRecord(), 2);
    EXPECT_EQ(ReadSave().numberOfRotation, 2);
    EXPECT_EQ(ButtonState(), State::Normal);
    EXPECT_EQ(Count(), "2");
    // Compares the complete list, so a repeated event fails the test just as a missing one does.
    // The popup closes once, before the charges change, and the fly-in comes last.
    EXPECT_EQ(hub->events, (std::vector<std::string>{"OnPopupShow(true)", "OnPopupShow(false)", "OnRotateChange",
                                                     "OnShowAddRotateAnimation(2)"}));
    EXPECT_TRUE(offer.flyIns->addRotateAnimation->activeSelf());
    EXPECT_EQ(FlyInText(), "+2");

    // With no charges this same tap would open the offer again, so Clicked and a closed popup
    // together show that the button has left its disabled state.
    TapButton();
    EXPECT_EQ(ButtonState(), State::Clicked) << "the charges are usable";
    EXPECT_FALSE(PopupOpen());
}

TEST_F(GetRotationBoardTest, NoAnswerWithinTenSecondsFailsAndALaterAnswerIsDroppedWithoutAVideo) {
    Start(TRAY, 0);
    OpenOffer();
    TapWatch();
    // Checks on both sides of the limit: still loading at 9.8 s, given up by 10.1 s.
    Seconds(9.8);
    EXPECT_TRUE(Loading()) << "gave up early";
    Seconds(0.3);
    EXPECT_FALSE(Loading());
    EXPECT_TRUE(FailureShown());
    EXPECT_TRUE(PopupOpen()) << "the popup stays open behind the message";

    // The network answers after all, and (a second line of defence) so does a stray call.
    network->AnswerRewardRequest(0, true);
    // Calls the board directly, past the network and the ads facade, so the board has to reject
    // the answer on its own.
    Offer().RequestCompleteMethod(true);
    // Longer than the 1.1 s UntilVideoShows allows, so a video wrongly started by either answer
    // would have been counted by now.
    Seconds(2);
    EXPECT_EQ(network->rewardedShows, 0) << "a video for an answer the player was told failed";
    EXPECT_TRUE(FailureShown());
    EXPECT_TRUE(PopupOpen());
    EXPECT_EQ(ChargesInRecord(), 0);
    EXPECT_EQ(hub->events, std::vector<std::string>{"OnPopupShow(true)"});
    // Two late answers but one log line, so just one of them got as far as the place that logs it.
    EXPECT_EQ(log.Count("GetRotationBoard: late answer"), 1);

    // The message's button clears it; a new request works as the first one should have.
    Tap(At(offer.failedOkButton));
    EXPECT_FALSE(FailureShown());
    EXPECT_TRUE(PopupOpen());
    TapWatch();
    ASSERT_EQ(network->rewardRequests.size(), 2u);
    // The first request is still in the list, so the new one has index 1.
    network->AnswerRewardRequest(1, true);
    UntilVideoShows();
    EXPECT_EQ(network->rewardedShows, 1);
}

TEST_F(GetRotationBoardTest, NothingIsGrantedWhenTheRequestFailsOrTheVideoIsClosedEarly) {
    struct Case {
        const char* what;
        // Set for the case in which the request must not reach the network at all. There is then
        // nothing to answer, so `answer` and `watched` stay false.
        bool refusedByRule;
        bool answer;
        bool watched;
    };
    const Case cases[] = {
        {"the rule refuses the request", true, false, false},
        {"the network has no video", false, false, false},
        {"the video is closed early", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        network->rewardRequests.clear();
        network->rewardedShows = 0;
        Start(TRAY, 0);
        // Set after Start, because Start puts a fresh record in place.
        GameManager::CurrentGameData->isHideRewardAds = c.refusedByRule;
        OpenOffer();
        TapWatch();
        if (!c.refusedByRule) network->AnswerRewardRequest(0, c.answer);
        EXPECT_EQ(network->rewardRequests.size(), c.refusedByRule ? 0u : 1u);
        if (c.answer) {
            UntilVideoShows();
            FinishVideo(c.watched);
        }
        // Outlasts both the 10 s time-out and the 1 s grant delay, so a late failure message or a
        // late grant would show up in the checks below.
        Seconds(12);
        EXPECT_EQ(ChargesInRecord(), 0);
        EXPECT_EQ(ButtonState(), State::Disable);
        // The message belongs to a refused or failed request. A video closed early had a good
        // answer, so the popup is already closed and no message appears.
        EXPECT_EQ(FailureShown(), !c.answer);
        EXPECT_EQ(PopupOpen(), !c.answer) << "a failure keeps the popup; a video closes it";
        EXPECT_FALSE(offer.flyIns->addRotateAnimation->activeSelf());
    }
}

TEST_F(GetRotationBoardTest, TapsTwiceInOneFrameOpenOnceAndRequestOnceAndTheCloseButtonGivesTheBoardBack) {
    Start(TRAY, 0);
    // Queues down, up, down, up with no tick in between, so the second tap arrives before any
    // frame has reacted to the first. Input events take screen coordinates, hence the conversion
    // from canvas space.
    auto tapsInOneFrame = [this](engine::Vec2 at) {
        for (int i = 0; i < 2; ++i) {
            for (auto type : {engine::InputEventType::PointerDown, engine::InputEventType::PointerUp}) {
                engine::InputEvent e;
                e.type = type;
                e.screen = engine->viewport().CanvasToScreen(at);
                engine->InjectEvent(e);
            }
        }
        engine->Tick();
    };
    tapsInOneFrame(ButtonPoint());
    // Gives the scale-in time to finish, so that the watch button is in its final place when its
    // position is read.
    Seconds(1.3);
    EXPECT_EQ(hub->events, std::vector<std::string>{"OnPopupShow(true)"});
    tapsInOneFrame(At(offer.watchButton));
    EXPECT_EQ(network->rewardRequests.size(), 1u);
    // A refusal keeps the popup open with the message over it. The message has to be dismissed
    // before the close button can be tried.
    network->AnswerRewardRequest(0, false);
    Tap(At(offer.failedOkButton));

    Tap(At(offer.closeButton));
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(hub->events, (std::vector<std::string>{"OnPopupShow(true)", "OnPopupShow(false)"}));
    DragTo(0, 0, 0);
    EXPECT_FALSE(Occupied().empty()) << "the board takes drops again";
}

}  // namespace
}  // namespace tenfold
