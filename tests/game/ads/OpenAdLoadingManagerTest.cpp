// The resume overlay over a stand-in network: the real-time countdown with game time frozen,
// the reports it ignores, an ad at a tick, and reports that come in bursts or out of order.
#include <string>

#include <gtest/gtest.h>

#include "engine/PlayerPrefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/OpenAdLoadingManager.h"
#include "scenes/AdsBuilder.h"
#include "tests/game/ads/AdsTestSupport.h"

namespace tenfold {
namespace {

using adnet::AppState;

// A report goes from the fake network to the one live overlay, whose popup, text and slider the
// helpers read back. Frames drive the countdown, while the wall clock moves only when a test
// advances it, so the one-second gate and the ticks are set apart.
struct OpenAdLoadingManagerTest : testing::AdsFixture {
    void SetUp() override {
        AdsFixture::SetUp();
        buildGame = [](engine::Scene& scene) { scenes::BuildResumeOverlay(scene); };
    }
    // The game scene, built with the overlay, and past the first second of reports.
    void Start() {
        Load();
        AdvanceMs(1001);
    }
    void Report(AppState state) { network->NotifyAppState(state); }
    // Through the live manager: a later scene's copy of the overlay removes itself.
    static OpenAdLoadingManager& Live() { return *OpenAdLoadingManager::instance; }
    bool Shown() const { return Live().openAdLoadingPopup->activeSelf(); }
    std::string Percent() const { return Live().processText->text; }
    float Bar() const { return Live().processSlider->value(); }
    float TimeScale() const { return engine::Time::timeScale(); }
};

TEST_F(OpenAdLoadingManagerTest, ReportsInTheFirstSecondAndInTheLoadingSceneAreIgnored) {
    struct Case {
        const char* what;
        std::int64_t sinceSubscribing;  // ms
        const char* scene;
        bool shows;
    };
    // The gate is strict: an age of 1000 ms is refused and 1001 accepted. The two 5000 ms rows are
    // well past it, so only the scene decides there.
    const Case cases[] = {
        {"exactly one second after", 1000, "Game", false},
        {"one ms later", 1001, "Game", true},
        {"the Loading scene", 5000, "Loading", false},
        {"the Home scene", 5000, "Home", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load();
        if (std::string(c.scene) != "Game") Load(c.scene);
        // The cases share one overlay that outlives the loads, so it is closed and its
        // subscription stamp set back by hand. Frames do not move the wall clock, which keeps the
        // age exact.
        OpenAdLoadingManager::instance->Close();
        OpenAdLoadingManager::instance->timeAddAppStateEvent = clock.NowUnixMs() - c.sinceSubscribing;
        Report(AppState::Foreground);
        EXPECT_EQ(Shown(), c.shows);
        EXPECT_EQ(TimeScale(), c.shows ? 0.f : 1.f);
        Seconds(6);
    }
    EXPECT_EQ(log.Count("TriggerShowLoadingOpenAd"), 4) << "every foreground report is logged";
}

TEST_F(OpenAdLoadingManagerTest, WithNoAdTheGameResumesHalfASecondAfterTheFifthTick) {
    Start();
    Report(AppState::Foreground);
    EXPECT_EQ(log.Count("App State changed to : Foreground"), 1);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Percent(), "0%");
    EXPECT_EQ(TimeScale(), 0.f) << "game time frozen";
    EXPECT_EQ(network->appOpenRequests, 1);
    const double gameTime = engine::Time::time();
    for (int tick = 1; tick <= 5; ++tick) {
        Seconds(1);
        EXPECT_EQ(Percent(), std::to_string(tick * 10) + "%") << "tick " << tick;
        EXPECT_FLOAT_EQ(Bar(), static_cast<float>(tick) / 10.f);
    }
    EXPECT_EQ(engine::Time::time(), gameTime) << "the countdown runs on real time";
    // 27 frames take the run to 5.45 s and 6 more to 5.55 s, either side of the resume due at 5.5
    // s.
    Seconds(0.45);
    EXPECT_TRUE(Shown());
    Seconds(0.1);
    EXPECT_FALSE(Shown()) << "5.5 s after the report";
    EXPECT_EQ(TimeScale(), 1.f);
    EXPECT_EQ(Percent(), "0%");
    EXPECT_EQ(Bar(), 0.f);
    EXPECT_EQ(log.Count("OpenAdLoadingManager => ResumeGameNow"), 1);
    EXPECT_EQ(network->appOpenShows, 0);
}

TEST_F(OpenAdLoadingManagerTest, AnAdAtTheSecondTickIsShownAndTheGameResumesHalfASecondAfterItCloses) {
    Start();
    Report(AppState::Foreground);
    Seconds(1.5);
    // The ad becomes ready at 1.5 s, between two ticks. Availability is looked at on a tick, so
    // the ad opens at 2 s and is up by 2.05 s.
    network->appOpenReady = true;
    Seconds(0.55);
    EXPECT_EQ(Percent(), "20%");
    ASSERT_EQ(network->appOpenShows, 1);
    // Six seconds would see a full countdown out, so a timer still running behind the ad would
    // close the overlay here.
    Seconds(6);
    EXPECT_TRUE(Shown()) << "the countdown ended with the ad; the overlay waits for its close";
    EXPECT_EQ(Percent(), "20%");
    EXPECT_EQ(TimeScale(), 0.f);

    network->CloseAppOpen();
    Seconds(0.45);
    EXPECT_TRUE(Shown());
    Seconds(0.1);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(TimeScale(), 1.f);
}

TEST_F(OpenAdLoadingManagerTest, AnAdTheRuleRefusesCountsAsNone) {
    Start();
    engine::PlayerPrefs::SetInt("Is_Hide_Open_Ads", 1);
    // The ad is ready, so only the preference can hold it back. The ticks then run out and the
    // resume comes at 5.5 s.
    network->appOpenReady = true;
    Report(AppState::Foreground);
    EXPECT_EQ(network->appOpenRequests, 0) << "the request is gated by the same rule";
    Seconds(5.6);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(network->appOpenShows, 0);
}

TEST_F(OpenAdLoadingManagerTest, CloseRestoresNormalTimeWhateverSetItBefore) {
    Start();
    engine::Time::SetTimeScale(0);  // a web view had frozen the game before the app left
    Report(AppState::Background);
    EXPECT_FALSE(Shown()) << "background reports only log";
    Report(AppState::Foreground);
    Seconds(5.6);
    // The scale was already 0 when the overlay opened, so putting back a remembered value would
    // leave the game frozen.
    EXPECT_EQ(TimeScale(), 1.f);
}

TEST_F(OpenAdLoadingManagerTest, ABurstOfReportsInOneFrameRestartsTheCountdownOnce) {
    Start();
    Report(AppState::Foreground);
    Seconds(2.5);
    ASSERT_EQ(Percent(), "20%");
    // No frame runs between these nine reports, so they count as one: together they add a single
    // request to the one made by the first report.
    for (int i = 0; i < 6; ++i) Report(i % 2 == 0 ? AppState::Foreground : AppState::Background);
    for (int i = 0; i < 3; ++i) Report(AppState::Foreground);
    EXPECT_EQ(Percent(), "0%") << "restarted from 0";
    EXPECT_EQ(network->appOpenRequests, 2) << "one request per frame of reports";
    EXPECT_EQ(Live().openAdLoadingPopup->parent()->childCount(), 1u) << "one overlay, never stacked";
    Seconds(1);
    EXPECT_EQ(Percent(), "10%");
    Seconds(5);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(log.Count("OpenAdLoadingManager => ResumeGameNow"), 1) << "one countdown ran to its end";
}

TEST_F(OpenAdLoadingManagerTest, AReportDuringTheLastHalfSecondOrALateAdCloseNeverCutsTheNewCountdownShort) {
    Start();
    // The fake network clears this flag when the ad opens at the first tick, so the later
    // countdowns find no ad and run to their end.
    network->appOpenReady = true;
    Report(AppState::Foreground);
    Seconds(1.05);
    ASSERT_EQ(network->appOpenShows, 1);
    // The player leaves and comes back with the ad still open; then closes it.
    Report(AppState::Background);
    Report(AppState::Foreground);
    Seconds(0.5);
    // The ad closes 0.5 s into the new countdown. Its own resume would land at 1 s, yet the
    // overlay is still up at 1.5 s.
    network->CloseAppOpen();
    Seconds(1);
    EXPECT_TRUE(Shown()) << "the close belongs to the cycle before";
    EXPECT_EQ(TimeScale(), 0.f);
    Seconds(5);  // the new countdown: no second ad loaded, it runs to the end
    EXPECT_FALSE(Shown());
    EXPECT_EQ(TimeScale(), 1.f);

    // Back again while the resume of a finished countdown is still 0.5 s away.
    Report(AppState::Foreground);
    Seconds(5.2);
    // At 5.2 s the fifth tick has passed and the resume is due at 5.5 s. The check 1.2 s later
    // lies beyond that moment and sees the first tick of the new cycle.
    Report(AppState::Foreground);
    Seconds(1.2);
    EXPECT_TRUE(Shown()) << "the pending resume of the cycle before is cancelled";
    EXPECT_EQ(Percent(), "10%");
    Seconds(5);
    EXPECT_FALSE(Shown());
}

TEST_F(OpenAdLoadingManagerTest, OneOverlayLivesAcrossSceneLoads) {
    Start();
    OpenAdLoadingManager* first = OpenAdLoadingManager::instance;
    Load("Home");
    Load();
    Frames(1);
    EXPECT_EQ(OpenAdLoadingManager::instance, first);
    int roots = 0;
    // Each persistent root of that name adds 1, so a second overlay would give 2.
    for (const auto& root : engine->scenes().persistentScene().roots()) roots += root->name() == "OpenAdLoading";
    EXPECT_EQ(roots, 1);
    EXPECT_EQ(engine->scenes().activeScene()->FindRoot("OpenAdLoading"), nullptr) << "the copy removed itself";
    AdvanceMs(1001);
    Report(AppState::Foreground);
    EXPECT_EQ(log.Count("App State changed to : Foreground"), 1) << "the copy never subscribed";
    EXPECT_TRUE(Shown());
}

}  // namespace
}  // namespace tenfold
