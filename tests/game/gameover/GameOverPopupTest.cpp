// The end of a game in the real game scene: the banner, the revive decision, the revive's two
// outcomes, the new-best panel, and the panel's buttons, tapped through pointer input.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/board/Shape.h"
#include "game/board/ShapeStorage.h"
#include "scenes/BoardBuilder.h"
#include "tests/game/gameover/GameOverTestSupport.h"

namespace tenfold {
namespace {

using testing::Checkerboard;
using testing_support::LoopbackWebServer;

struct GameOverPopupTest : testing::GameOverFixture {
    // Drags the piece of a tray slot so that its template's top-left cell lands on `square`.
    void DragToSquare(int slot, int square) {
        Shape& piece = *Find("ShapeStorage")->GetComponent<ShapeStorage>()->shapeList[static_cast<std::size_t>(slot)];
        const engine::Vec2 from = piece.node()->position().xy();
        const engine::Vec2 cell = Board().GetGridSquare(square)->node()->position().xy();
        const engine::Vec2 to = piece.ReleasePointFor(cell, scenes::BoardLayout::SQUARE_SIZE);
        Inject(engine::InputEventType::PointerDown, from);
        engine->Tick();
        for (int i = 1; i <= 6; ++i) {
            const float t = static_cast<float>(i) / 6;
            Inject(engine::InputEventType::PointerMove, from + (to - from) * t);
            engine->Tick();
        }
        Frames(5);
        Inject(engine::InputEventType::PointerUp, to);
        engine->Tick();
    }
    // The first square of a free 2 x 2 box, or -1.
    int Free2x2() const {
        const std::vector<bool>& grid = *Board().GridStatus();
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c) {
                const int i = r * 10 + c;
                if (!grid[i] && !grid[i + 1] && !grid[i + 10] && !grid[i + 11]) return i;
            }
        return -1;
    }
};

TEST_F(GameOverPopupTest, OfflineTheBannerLeadsStraightToTheFinalPanelAndTheRecordIsReset) {
    LoopbackWebServer failing(LoopbackWebServer::Mode::Fail);
    const std::string closed = [] {
        LoopbackWebServer gone;
        return gone.url();
    }();
    struct Case {
        const char* what;
        std::string url;
    };
    const Case cases[] = {{"answers 500", failing.url()}, {"nothing listens", closed}, {"malformed", "http://[::1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        engine::Settings::Set(GameOverPopup::PROBE_URL_SETTING, c.url);
        Start();
        clock.Advance(60'000);  // long enough in the scene: only the network decides
        Seconds(0.6);
        EXPECT_TRUE(Shown("NoMoves"));
        EXPECT_EQ(recorder->Count("PlaySound(GameOver)"), 1);
        EXPECT_TRUE(log.Contains("Network: False"));
        EXPECT_EQ(ReadSave().currentScore, 860) << "nothing is reset while the banner shows";

        Seconds(2.0);
        EXPECT_FALSE(Shown("NoMoves"));
        EXPECT_FALSE(Shown("RevivePopup"));
        EXPECT_EQ(Revive().state(), ReviveManager::State::Normal) << "no offer";
        const GameData after = ReadSave();
        EXPECT_EQ(after.currentScore, 0);
        EXPECT_EQ(Occupied(*after.gridStatus), 0);
        EXPECT_EQ(*after.shapeData, ShapeNameList(4));

        Seconds(0.1 + 1.3);
        EXPECT_TRUE(FinalPanelShown());
        Seconds(3);
        EXPECT_EQ(Label("HighScoreText"), "1200");
        EXPECT_EQ(Label("ScoreText"), "860");
        EXPECT_FALSE(Shown("NewBestBadge"));
        EXPECT_EQ(recorder->Count("OnShowRatingPopup"), 0) << "no new best, no rating prompt";
    }
}

TEST_F(GameOverPopupTest, TheScoreTickStopsWhenTheBestScoreHasCountedUp) {
    struct Case {
        std::int64_t score, best;
        int ticks;  // "Score" every 0.287 s from 0.5 s until the best has counted up (86 steps of 1/30 s)
    };
    for (const Case& c : {Case{860, 1200, 9}, Case{0, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.score) + " of " + std::to_string(c.best));
        saved.currentScore = c.score;
        saved.highScore = c.best;
        Start();
        Seconds(2.5 + 0.1 + 6);
        EXPECT_TRUE(FinalPanelShown());
        EXPECT_EQ(recorder->Count("PlaySound(Score)"), c.ticks);
        // Zero is never written: the labels keep the number they were built with.
        EXPECT_EQ(Label("HighScoreText"), std::to_string(c.best));
        EXPECT_EQ(Label("ScoreText"), std::to_string(c.score));
    }
}

TEST_F(GameOverPopupTest, TheOfferWaitsForMinTimeShowReviveSecondsInTheScene) {
    struct Case {
        std::int32_t minTime;
        std::int64_t elapsedMs;
        bool offered;
    };
    // 0 from remote configuration behaves as 30.
    const Case cases[] = {{30, 29'000, false}, {30, 30'000, true}, {0, 29'900, false}, {0, 30'000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.minTime) + " s, " + std::to_string(c.elapsedMs) + " ms in the scene");
        saved.minTimeShowRevive = c.minTime;
        Start();
        clock.Advance(c.elapsedMs);
        Seconds(2.5 + 0.8);
        EXPECT_EQ(Revive().state() == ReviveManager::State::CountingDown, c.offered);
        EXPECT_EQ(Shown("RevivePopup"), c.offered);
        EXPECT_EQ(GameManager::CurrentGameData->isGetReviveInCurSession, c.offered);
        EXPECT_EQ(GameManager::CurrentGameData->minTimeShowRevive, 30);
    }
}

TEST_F(GameOverPopupTest, AWatchedVideoClearsThreeLinesAndTheNextGameOverMakesNoOffer) {
    Start();
    RunToOffer();
    WatchAndAnswer(true);
    FinishVideo(true);
    EXPECT_EQ(Occupied(*Board().GridStatus()), 50) << "the clear comes a second later";
    Seconds(1.1);
    EXPECT_EQ(recorder->Count("OnRandomEatBlockWhenReviveCompleted"), 1);
    EXPECT_EQ(recorder->Count("OnReviveEnd"), 0);
    EXPECT_EQ(Occupied(*Board().GridStatus()), 35) << "three adjacent lines of the checkerboard";
    EXPECT_EQ(*ReadSave().gridStatus, *Board().GridStatus()) << "a process killed now keeps the revive";
    EXPECT_TRUE(ReadSave().isGetReviveInCurSession);
    EXPECT_EQ(Popup().state(), GameOverPopup::State::Normal);
    EXPECT_EQ(GameManager::CurrentGameData->currentScore, 860) << "the game goes on";
    EXPECT_TRUE(log.Contains("Watch Ads success => Eat block"));

    // The board takes a piece again, through the finger.
    Seconds(1);
    const int square = Free2x2();
    ASSERT_GE(square, 0);
    DragToSquare(0, square);
    Seconds(1);
    EXPECT_EQ(Occupied(*Board().GridStatus()), 39);

    // Dead again in the same load of the scene: the game ends without a second offer.
    for (int i = 0; i < 100; ++i) {
        GridSquare* s = Board().GetGridSquare(i);
        if (!Checkerboard()[static_cast<std::size_t>(i)] || s->SquareOccupied) continue;
        s->ActivateSquare();
        (*Board().GridStatus())[static_cast<std::size_t>(i)] = true;
    }
    for (int i = 0; i < 100; ++i) {
        if (Checkerboard()[static_cast<std::size_t>(i)] || !Board().GetGridSquare(i)->SquareOccupied) continue;
        Board().GetGridSquare(i)->SquareOccupied = false;  // the landed block's squares
        (*Board().GridStatus())[static_cast<std::size_t>(i)] = false;
    }
    GameEvents::OnCheckGameOver.Raise();
    ASSERT_EQ(recorder->Count("GameOver"), 2);
    WaitForProbe();
    Seconds(2.5 + 0.8);
    EXPECT_EQ(Revive().state(), ReviveManager::State::Normal);
    EXPECT_FALSE(Shown("RevivePopup"));
    Seconds(1.5);
    EXPECT_TRUE(FinalPanelShown());
    EXPECT_EQ(ReadSave().currentScore, 0);
}

TEST_F(GameOverPopupTest, TheVideoClosedEarlyOrRefusedEndsTheGameWithoutAClear) {
    struct Case {
        const char* what;
        bool ready, watched;
    };
    for (const Case& c : {Case{"closed early", true, false}, Case{"no fill", false, false}}) {
        SCOPED_TRACE(c.what);
        network->rewardRequests.clear();
        Start();
        RunToOffer();
        WatchAndAnswer(c.ready);
        if (c.ready) {
            FinishVideo(c.watched);
        } else {
            ASSERT_TRUE(Shown("RequestFailedPopup"));
            Tap("ReviveFailedOkButton");
        }
        Seconds(1.5 + 1.3);
        EXPECT_EQ(recorder->Count("OnRandomEatBlockWhenReviveCompleted"), 0);
        EXPECT_EQ(recorder->Count("OnReviveEnd"), 1);
        EXPECT_EQ(Occupied(*Board().GridStatus()), 0) << "the record's board was reset";
        EXPECT_TRUE(FinalPanelShown());
    }
}

TEST_F(GameOverPopupTest, ANewBestIsCelebratedThenShownOnThePanelWithTheRatingPrompt) {
    // One dot to play, the hold slot taken: the deal after it finds nothing that fits.
    saved.shapeData = std::make_shared<ShapeNameList>(ShapeNameList{"Shape1", std::nullopt, std::nullopt, "Shape2.1"});
    saved.currentScore = 1200;
    saved.isShowNewBest = false;
    ASSERT_FALSE(BinaryDataStream::Save(saved, "puzzledat"));
    engine->scenes().LoadSceneNow("Game");
    Seconds(1);
    ASSERT_EQ(recorder->Count("GameOver"), 0);
    DragToSquare(0, 1);  // a free square of the checkerboard; no line completes
    Seconds(0.2);
    ASSERT_EQ(recorder->Count("GameOver"), 1) << "seed 3 deals three pieces that fit nowhere";
    ASSERT_EQ(recorder->Count("OnNewBest"), 1) << "the dot's point beat the best";
    WaitForProbe();

    Seconds(2.5 + 0.1);
    EXPECT_EQ(recorder->Count("OnNewBest"), 2) << "the celebration";
    EXPECT_FALSE(Shown(GameOverPopup::POPUP_NAME)) << "the panel waits for it";
    Seconds(2 + 0.1 + 1.3);
    EXPECT_TRUE(FinalPanelShown());
    EXPECT_TRUE(Shown("NewBestBadge"));
    EXPECT_EQ(recorder->Count("OnShowRatingPopup"), 1);
    Seconds(2);
    EXPECT_EQ(Label("HighScoreText"), "1201");
    EXPECT_EQ(Label("ScoreText"), "1201");
}

TEST_F(GameOverPopupTest, NothingOfTheGameTakesATapFromGameOverUntilPlayGoesOn) {
    // Out of rotation charges: a tap on the rotate button opens the rotation offer, a popup
    // over the whole screen that would hide the revive offer while its countdown runs out.
    saved.numberOfRotation = 0;
    auto tapRotate = [this] {
        Tap("RotateButton");
        Seconds(0.6);
        return Shown("GetRotationPopup");
    };
    Start();
    Seconds(0.6);
    EXPECT_FALSE(tapRotate()) << "during the banner";
    clock.Advance(60'000);
    Seconds(2.5 + 0.8 - 1.2);
    ASSERT_EQ(Revive().state(), ReviveManager::State::CountingDown);
    // The video closed early gives the board its touches back (OnPopupShow(false)) while the
    // new best is celebrated, before the panel's dim is up.
    Popup()._isAchievedNewBestInCurrentSession = true;
    WatchAndAnswer(true);
    FinishVideo(false);
    EXPECT_FALSE(tapRotate()) << "during the celebration";
    Seconds(3);
    ASSERT_TRUE(FinalPanelShown());

    // A watched video: play goes on, and the button with it.
    network->rewardRequests.clear();
    Start();
    RunToOffer();
    WatchAndAnswer(true);
    FinishVideo(true);
    Seconds(1.1);
    ASSERT_EQ(Popup().state(), GameOverPopup::State::Normal);
    EXPECT_TRUE(tapRotate()) << "after the revive";
}

TEST_F(GameOverPopupTest, HomeLeavesThePanelOnScreenAndTheSavedGameReset) {
    Start();
    Seconds(2.5 + 0.1 + 1.3);
    ASSERT_TRUE(FinalPanelShown());
    Tap("HomeButton");
    Seconds(0.3);
    EXPECT_TRUE(Shown(GameOverPopup::POPUP_NAME)) << "home keeps the panel up while it waits";
    Seconds(0.4);
    EXPECT_EQ(engine->scenes().activeSceneName(), "Home");
    const GameData after = ReadSave();
    EXPECT_EQ(after.currentScore, 0);
    EXPECT_EQ(after.highScore, 1200);
    EXPECT_EQ(Occupied(*after.gridStatus), 0);
    EXPECT_EQ(*after.shapeData, ShapeNameList(4));
}

TEST_F(GameOverPopupTest, AnInterstitialOnLeavingShowsAndTheSceneChangesAfterItCloses) {
    struct Case {
        const char* button;
        const char* scene;
    };
    for (const Case& c : {Case{"ReplayButton", "Game"}, Case{"HomeButton", "Home"}}) {
        SCOPED_TRACE(c.button);
        Start();
        network->interstitialReady = true;
        Seconds(2.5 + 0.1 + 1.3);
        ASSERT_TRUE(FinalPanelShown());
        const int loads = gameLoads + homeLoads;
        Tap(c.button);
        Seconds(1.2);  // past the 1 s loading overlay: the card is up, the scene stays
        EXPECT_EQ(network->interstitialShows, 1);
        ASSERT_TRUE(network->interstitialClosed);
        Seconds(3);
        EXPECT_EQ(gameLoads + homeLoads, loads) << "the scene waits for the card";
        std::exchange(network->interstitialClosed, nullptr)();
        Seconds(0.6);
        EXPECT_EQ(gameLoads + homeLoads, loads + 1);
        EXPECT_EQ(engine->scenes().activeSceneName(), c.scene);
        network->interstitialReady = false;
        network->interstitialShows = 0;
    }
}

TEST_F(GameOverPopupTest, TapsOnTheButtonsAtAnyMomentChangeTheSceneOnce) {
    struct Case {
        const char* what;
        std::vector<std::string> taps;  // all in one frame
        double after;                   // s after the panel started to scale in
        const char* scene;
    };
    const Case cases[] = {
        {"replay during the scale-in", {"ReplayButton"}, 0.7, "Game"},
        {"replay twice in one frame", {"ReplayButton", "ReplayButton"}, 1.3, "Game"},
        {"replay, then home in the same frame", {"ReplayButton", "HomeButton"}, 1.3, "Game"},
        {"home, then replay in the same frame", {"HomeButton", "ReplayButton"}, 1.3, "Home"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        Seconds(2.5 + 0.1 + c.after);
        const int loads = gameLoads + homeLoads;
        for (const std::string& name : c.taps) QueueTap(Find(name)->position().xy());
        engine->Tick();
        // Taps after the panel began to close.
        if (Find("HomeButton") != nullptr && Shown("HomeButton")) Tap("HomeButton");
        Seconds(1);
        EXPECT_EQ(gameLoads + homeLoads, loads + 1);
        EXPECT_EQ(engine->scenes().activeSceneName(), c.scene);
        EXPECT_EQ(ReadSave().currentScore, 0);
        EXPECT_EQ(Occupied(*ReadSave().gridStatus), 0);
    }
}

TEST_F(GameOverPopupTest, ALandingThatEmptiesTheTrayEndsTheGameOnce) {
    // The line check after the landing and the tray's delayed test both find the new tray dead.
    saved.shapeData = std::make_shared<ShapeNameList>(ShapeNameList{"Shape1", std::nullopt, std::nullopt, "Shape2.1"});
    ASSERT_FALSE(BinaryDataStream::Save(saved, "puzzledat"));
    engine->scenes().LoadSceneNow("Game");
    Seconds(1);
    DragToSquare(0, 1);
    Seconds(1);
    WaitForProbe();
    ASSERT_EQ(recorder->Count("GameOver"), 1);
    // Reports of the same end that reach the screen anyway, during the banner and the panel.
    GameEvents::GameOver.Raise();
    Seconds(3);
    GameEvents::GameOver.Raise();
    Seconds(3);
    EXPECT_EQ(recorder->Count("GameOver"), 3);
    EXPECT_EQ(recorder->Count("PlaySound(GameOver)"), 1) << "one banner";
    EXPECT_EQ(log.Count("Network: False") + log.Count("Network: True"), 1) << "one probe, one decision";
    EXPECT_EQ(recorder->Count("PlaySound(Handsclap)"), 1) << "one final panel";
    EXPECT_EQ(log.Count("GAME OVER!!"), 1) << "the board reported once";
    EXPECT_EQ(ReadSave().currentScore, 0);
}

}  // namespace
}  // namespace tenfold

namespace tenfold {
namespace {

TEST_F(GameOverPopupTest, AStalledProbeIsNotStartedTwiceAndItsLateAnswerIsDropped) {
    LoopbackWebServer stalling(LoopbackWebServer::Mode::Stall);
    engine::Settings::Set(GameOverPopup::PROBE_URL_SETTING, stalling.url());
    auto startDead = [this] {
        ASSERT_FALSE(BinaryDataStream::Save(DeadRecord(), "puzzledat"));
        engine->scenes().LoadSceneNow("Game");
        Seconds(1);
        ASSERT_EQ(recorder->Count("GameOver"), 1);
    };
    startDead();
    ASSERT_TRUE(stalling.WaitForRequests(1));
    clock.Advance(60'000);
    Seconds(2.5 + 0.1 + 1.3);
    EXPECT_EQ(Revive().state(), ReviveManager::State::Normal) << "no answer yet reads as offline";
    EXPECT_TRUE(FinalPanelShown());

    // The next game over, in a new load of the scene, joins the request still running.
    startDead();
    Seconds(3);
    EXPECT_EQ(stalling.requests(), 1);

    // The answer comes after the player left: nobody hears it.
    engine->scenes().LoadSceneNow("Home");
    stalling.Release();
    WaitForProbe();
    Frames(5);
    EXPECT_FALSE(log.Contains("Network: "));
}

}  // namespace
}  // namespace tenfold
