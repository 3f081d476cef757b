/*
 * Drives the simulated ad network frame by frame and checks when it answers, what it shows and
 * what it counts. Most tests build a network with Make, let its loads finish by running frames,
 * then call a show method and tap the nodes it creates. Callbacks write into local variables,
 * which tells a call answered at once from one answered on a later frame. The fixture's count of
 * taps beneath shows whether an overlay let a touch through. The last two tests stand apart from
 * the fixture: one reopens the stored preferences, the other reads settings in a new engine
 * context for each case.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AdNetworkTestFixture.h"
#include "adnet/AdLayer.h"
#include "adnet/BannerStrip.h"
#include "adnet/SimulatedAdNetwork.h"
#include "common/TempDataFolder.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using adnet::AdFormat;
using adnet::AdNetworkSettings;
using adnet::AppState;
using adnet::SimulatedAdNetwork;

namespace {

struct SimulatedAdNetworkTest : adnet_test::AdNetworkTest {};

// Changes one format's latency and fill and leaves the other formats at their defaults. The enum
// value is the index into both arrays.
AdNetworkSettings With(AdFormat format, double latency, double fill) {
    AdNetworkSettings s;
    s.latency[static_cast<std::size_t>(format)] = latency;
    s.fill[static_cast<std::size_t>(format)] = fill;
    return s;
}

// Asks for one ad of the format; the answer lands in `answer` (availability for app-open ads,
// whose request has no callback).
void RequestOf(SimulatedAdNetwork& n, AdFormat format, std::optional<bool>& answer) {
    // Holds a reference to the caller's optional, so that variable must outlive the pending
    // request.
    auto store = [&answer](bool ok) { answer = ok; };
    switch (format) {
        case AdFormat::Interstitial: n.RequestInterstitial(store); break;
        case AdFormat::RewardedVideo: n.RequestRewardedVideo(store); break;
        case AdFormat::AppOpen: n.RequestAppOpenAd(); break;
        case AdFormat::Banner: n.ShowBanner(adnet::BannerPosition::Bottom, adnet::BannerType::Ordinary); break;
    }
}

// Gives the four formats one yes-or-no question; for a banner, being loaded means being on screen.
bool Available(const SimulatedAdNetwork& n, AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return n.IsInterstitialAvailable();
        case AdFormat::RewardedVideo: return n.IsRewardedVideoAvailable();
        case AdFormat::AppOpen: return n.IsAppOpenAdAvailable();
        case AdFormat::Banner: return n.IsBannerOnScreen();
    }
    // Reached only by a value outside the four enumerators, each of which returns above.
    return false;
}

// Pins the answer to one exact frame: nothing may have happened one frame earlier, and everything
// must be settled on the frame itself. A fill of 1 must produce an ad and a fill of 0 must not.
TEST_F(SimulatedAdNetworkTest, EachFormatAnswersExactlyAfterItsLatencyWithItsFill) {
    struct Case {
        AdFormat format;
        double latency;  // seconds, a whole number of frames
        double fill;
    };
    const Case cases[] = {
        {AdFormat::Interstitial, 0.5, 1}, {AdFormat::RewardedVideo, 1.5, 1}, {AdFormat::AppOpen, 0.25, 1},
        {AdFormat::Banner, 0.5, 1},       {AdFormat::Interstitial, 0.5, 0},  {AdFormat::RewardedVideo, 2, 0},
        {AdFormat::Banner, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(adnet::AdFormatKey(c.format)) + " fill " + std::to_string(c.fill));
        SimulatedAdNetwork& n = Make(With(c.format, c.latency, c.fill));
        std::optional<bool> answer;
        RequestOf(n, c.format, answer);
        // Adding 0.5 before the cast rounds to the nearest frame, so a product that lands just
        // below a whole number does not lose one. At 60 frames per second, for example, 0.25 s
        // gives 15.5, which is cut to 15.
        const int frames = static_cast<int>(c.latency * FPS + 0.5);
        // With zero latency there is no earlier frame to look at; the answer is still due only on
        // the next frame.
        if (frames > 0) {
            Frames(frames - 1);
            EXPECT_FALSE(answer.has_value());
            EXPECT_FALSE(Available(n, c.format));
        }
        Frames(1);
        EXPECT_EQ(Available(n, c.format), c.fill > 0);
        // Only these two requests take a callback; for the other formats the availability check
        // above is the whole answer.
        if (c.format == AdFormat::Interstitial || c.format == AdFormat::RewardedVideo) {
            ASSERT_TRUE(answer.has_value());
            EXPECT_EQ(*answer, c.fill > 0);
        }
    }
}

TEST_F(SimulatedAdNetworkTest, AnswersComeOnALaterFrameNeverInsideTheCall) {
    SimulatedAdNetwork& n = Make(With(AdFormat::RewardedVideo, 0, 1));
    n.Initialize();
    Frames(1);
    // The ad is already loaded, so the request below has nothing to wait for. That is the case
    // where answering inside the call would be tempting.
    ASSERT_TRUE(n.IsRewardedVideoAvailable());
    int answers = 0;
    // The weights keep the outcomes apart in one number: a single success gives 1, a repeated one
    // 2, and a refusal 100.
    n.RequestRewardedVideo([&](bool ok) { answers += ok ? 1 : 100; });
    EXPECT_EQ(answers, 0);
    Frames(1);
    EXPECT_EQ(answers, 1);
    Frames(5);
    EXPECT_EQ(answers, 1);
}

TEST_F(SimulatedAdNetworkTest, PartialFillFollowsTheSeedSoASeededRunRepeats) {
    auto outcomes = [this] {
        // Seeding inside the lambda, before the network is made, starts both runs at the same
        // point of the random sequence.
        engine::Random::Seed(7);
        SimulatedAdNetwork& n = Make(With(AdFormat::Interstitial, 0, 0.5));
        std::vector<bool> seen;
        for (int i = 0; i < 24; ++i) {
            std::optional<bool> answer;
            n.RequestInterstitial([&](bool ok) { answer = ok; });
            Frames(1);
            seen.push_back(answer.value_or(false));
            if (*answer) n.ShowInterstitial(nullptr);  // consumes it, so the next request loads again
            // The card must be closed before the next round, or the next show would be refused and
            // its ad would stay unconsumed. Two seconds is the wait for the close button.
            if (Shown("AdCard")) {
                Seconds(2);
                TapNode("AdCloseButton");
            }
        }
        return seen;
    };
    const std::vector<bool> first = outcomes();
    EXPECT_EQ(outcomes(), first);
    // Without both outcomes among the 24, the equality above would also hold for a network that
    // ignores the fill or the seed.
    EXPECT_NE(std::count(first.begin(), first.end(), true), 0);
    EXPECT_NE(std::count(first.begin(), first.end(), false), 0);
}

// With answers switched off, requests stay open for good, yet a show must still call back, because
// the game waits on it to go on. Interstitial and app-open shows report closed inside the call;
// the rewarded one reports false a frame later.
TEST_F(SimulatedAdNetworkTest, AnswerNeverLeavesEveryRequestUnansweredAndShowsFallThrough) {
    AdNetworkSettings s;
    s.answerNever = true;
    SimulatedAdNetwork& n = Make(s);
    n.Initialize();
    int answers = 0, closed = 0;
    n.RequestInterstitial([&](bool) { ++answers; });
    n.RequestRewardedVideo([&](bool) { ++answers; });
    n.ShowBanner(adnet::BannerPosition::Bottom, adnet::BannerType::Ordinary);
    Seconds(60);
    EXPECT_EQ(answers, 0);
    EXPECT_FALSE(n.IsInterstitialAvailable() || n.IsRewardedVideoAvailable() || n.IsAppOpenAdAvailable());
    EXPECT_FALSE(n.IsBannerOnScreen());
    n.ShowInterstitial([&] { ++closed; });
    n.ShowAppOpenAd([&] { ++closed; });
    EXPECT_EQ(closed, 2);
    // The counter is still 0 here, so 1 means exactly one refusal and 100 would mean an unearned
    // reward.
    n.ShowRewardedVideo([&](bool ok) { answers += ok ? 100 : 1; });
    Frames(1);
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(Shown("AdCard") || Shown("RewardedVideoCard"));
}

// Runs the same card through both full-screen formats, checking the frame on which the close
// button appears and that the card swallows touches until it is closed.
TEST_F(SimulatedAdNetworkTest, CardOffersItsCloseButtonAfterTheDelayAndNoTapReachesWhatIsBeneath) {
    struct Case {
        bool appOpen;
        const char* kind;
    };
    for (const Case c : {Case{false, "Interstitial ad"}, Case{true, "App-open ad"}}) {
        SCOPED_TRACE(c.kind);
        // The fixture keeps this count across the loop, so each case clears it first.
        tapsBeneath = 0;
        SimulatedAdNetwork& n = Make();
        n.Initialize();
        Seconds(0.5);
        int closed = 0;
        if (c.appOpen) {
            n.ShowAppOpenAd([&] { ++closed; });
        } else {
            n.ShowInterstitial([&] { ++closed; });
        }
        ASSERT_TRUE(Shown("AdCard"));
        EXPECT_EQ(Find("AdKindLabel")->GetComponent<engine::Text>()->text, c.kind);
        EXPECT_FALSE(c.appOpen ? n.IsAppOpenAdAvailable() : n.IsInterstitialAvailable());  // consumed
        // Read while the button is still hidden, so that the same spot can be tapped before it
        // appears and after it has gone.
        const engine::Vec2 closeAt = Find("AdCloseButton")->position().xy();

        // The delay is 2 s of real time: frames in the taps below count towards it.
        Frames(2 * FPS - 8);
        Tap(closeAt);    // where the button will be: not there yet
        Tap({0, 0});     // the middle of the card
        Tap({0, -900});  // the bottom edge
        Frames(1);       // 2 s minus one frame
        EXPECT_FALSE(Shown("AdCloseButton"));
        Frames(1);
        EXPECT_TRUE(Shown("AdCloseButton"));
        EXPECT_EQ(closed, 0);
        EXPECT_EQ(tapsBeneath, 0);

        Tap(closeAt);
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(Shown("AdCard"));
        Tap(closeAt);  // the card is gone: now the game hears taps again
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(tapsBeneath, 1);
        Seconds(0.5);  // the next one has loaded by itself
        EXPECT_TRUE(c.appOpen ? n.IsAppOpenAdAvailable() : n.IsInterstitialAvailable());
        // One show per network: loading the replacement ad does not count as showing it.
        EXPECT_EQ(n.adsShown(), 1);
    }
}

// Watches one video half-way and a second to the end. Each show gives exactly one answer, and only
// the second pays.
TEST_F(SimulatedAdNetworkTest, RewardedVideoPaysOnlyWhenWatchedToTheEnd) {
    SimulatedAdNetwork& n = Make();
    n.Initialize();
    Seconds(0.5);
    std::vector<bool> answers;
    n.ShowRewardedVideo([&](bool ok) { answers.push_back(ok); });
    ASSERT_TRUE(Shown("RewardedVideoCard"));
    EXPECT_TRUE(Shown("RewardedCloseButton"));  // leaving early is always possible
    // Half of the five seconds, so the fill is 0.5. The remaining 2.5 s is shown rounded up, as 3.
    Seconds(2.5);
    EXPECT_NEAR(Find("RewardedProgressBar")->GetComponent<engine::Image>()->fillAmount, 0.5f, 0.01f);
    EXPECT_EQ(Find("RewardedCountdown")->GetComponent<engine::Text>()->text, "Reward in 3 s");
    Tap({0, 0});  // on the video itself: nothing
    TapNode("RewardedCloseButton");
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(Shown("RewardedVideoCard"));

    Seconds(0.5);
    n.ShowRewardedVideo([&](bool ok) { answers.push_back(ok); });
    // One frame short of the full five seconds: the card must still be up and the second answer
    // still missing.
    Frames(5 * FPS - 1);
    EXPECT_TRUE(Shown("RewardedVideoCard"));
    EXPECT_EQ(answers.size(), 1u);
    Frames(1);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_FALSE(Shown("RewardedVideoCard"));
    EXPECT_EQ(tapsBeneath, 0);
    // The abandoned video counts as shown but not as watched.
    EXPECT_EQ(n.adsShown(), 2);
    EXPECT_EQ(n.videosWatched(), 1);
}

// Background time must not count as watching. One second is played before the pause and four after
// it, which makes the full five; the 30 seconds between would otherwise have finished the video.
TEST_F(SimulatedAdNetworkTest, VideoStandsStillInTheBackgroundAndStillPaysAfterwards) {
    SimulatedAdNetwork& n = Make();
    n.Initialize();
    Seconds(0.5);
    std::vector<bool> answers;
    n.ShowRewardedVideo([&](bool ok) { answers.push_back(ok); });
    Seconds(1);
    n.NotifyAppState(AppState::Background);
    // Each state is reported twice to show that a repeat changes nothing; the frame counts below
    // would be off if it did.
    n.NotifyAppState(AppState::Background);
    Seconds(30);
    n.NotifyAppState(AppState::Foreground);
    n.NotifyAppState(AppState::Foreground);
    EXPECT_TRUE(answers.empty());
    Frames(4 * FPS - 1);
    EXPECT_TRUE(answers.empty());
    Frames(1);
    EXPECT_EQ(answers, std::vector<bool>{true});
}

// The first show takes the screen and the other three are refused. Every call still gets its
// callback, so the game never hangs on a refused ad.
TEST_F(SimulatedAdNetworkTest, ShowCallsInOneFrameNeverStackTwoCards) {
    SimulatedAdNetwork& n = Make();
    n.Initialize();
    Seconds(0.5);
    int closed = 0;
    std::vector<bool> rewards;
    n.ShowInterstitial([&] { ++closed; });
    n.ShowInterstitial([&] { ++closed; });
    n.ShowAppOpenAd([&] { ++closed; });
    n.ShowRewardedVideo([&](bool ok) { rewards.push_back(ok); });
    EXPECT_EQ(closed, 2);  // the refused ones, at once
    // A refused rewarded show answers on the next frame, unlike the two refusals counted above.
    Frames(1);
    EXPECT_EQ(rewards, std::vector<bool>{false});
    EXPECT_TRUE(Shown("AdCard"));
    EXPECT_FALSE(Shown("RewardedVideoCard"));
    EXPECT_TRUE(n.IsAppOpenAdAvailable() && n.IsRewardedVideoAvailable());  // refused shows consume nothing
    Seconds(2);
    TapNode("AdCloseButton");
    // Two refusals plus the first interstitial, whose callback waited for its card to be closed.
    EXPECT_EQ(closed, 3);
    EXPECT_EQ(n.adsShown(), 1);
}

TEST_F(SimulatedAdNetworkTest, BannerFillsTheBottomStripAndTakesItsTouches) {
    SimulatedAdNetwork& n = Make();
    n.ShowBanner(adnet::BannerPosition::Bottom, adnet::BannerType::Ordinary);
    EXPECT_FALSE(n.IsBannerOnScreen());  // not loaded yet
    Seconds(0.5);
    ASSERT_TRUE(n.IsBannerOnScreen());
    engine::Vec2 corners[4];
    // Corner 0 is the lower left and corner 2 the upper right, so these two describe the whole
    // rectangle.
    Find("BannerStrip")->WorldCorners(corners);
    EXPECT_FLOAT_EQ(corners[0].x, -540);
    EXPECT_FLOAT_EQ(corners[0].y, adnet::BannerStrip::BOTTOM);
    EXPECT_FLOAT_EQ(corners[2].x, 540);
    EXPECT_FLOAT_EQ(corners[2].y, adnet::BannerStrip::TOP);
    Tap({-500, -950});
    Tap({500, -815});
    EXPECT_EQ(tapsBeneath, 0);
    Tap({0, -805});  // just above the strip
    EXPECT_EQ(tapsBeneath, 1);
    n.HideBanner();
    EXPECT_FALSE(n.IsBannerOnScreen());
    // This height lies inside the strip's old area, so the tap proves that a hidden banner stops
    // taking touches.
    Tap({0, -900});
    EXPECT_EQ(tapsBeneath, 2);
}

// Builds its own engine and preferences file instead of using the fixture, because it has to
// reopen that file half-way. Removing ads must hide a visible banner at once, be remembered by a
// second network, and block every format but the rewarded video.
TEST(SimulatedAdNetwork, RemoveAdsSurvivesAFreshNetworkAndSparesRewardedVideos) {
    testing_support::TempDataFolder folder(testing_support::QUIET);
    const std::string prefs = folder.path() + "/prefs.txt";
    engine::PlayerPrefs::Open(prefs);
    engine::HeadlessPlatform platform;
    engine::Engine engine(platform);
    engine.Tick();
    auto settings = With(AdFormat::Banner, 0, 1);
    // With no latency for any format, one tick is enough for each load below.
    settings.latency = {0, 0, 0, 0};
    {
        auto first = std::make_shared<SimulatedAdNetwork>(settings);
        first->Initialize();
        first->ShowBanner(adnet::BannerPosition::Bottom, adnet::BannerType::Ordinary);
        engine.Tick();
        ASSERT_TRUE(first->IsBannerOnScreen());
        first->RemoveAds(true);
        EXPECT_FALSE(first->IsBannerOnScreen());
    }
    engine.Tick();
    engine::PlayerPrefs::Open(prefs);  // read back from the file, as a new process would
    auto fresh = std::make_shared<SimulatedAdNetwork>(settings);
    fresh->Initialize();
    std::optional<bool> interstitial, rewarded;
    fresh->RequestInterstitial([&](bool ok) { interstitial = ok; });
    fresh->RequestRewardedVideo([&](bool ok) { rewarded = ok; });
    fresh->ShowBanner(adnet::BannerPosition::Bottom, adnet::BannerType::Ordinary);
    engine.Tick();
    engine.Tick();
    EXPECT_EQ(interstitial, false);
    EXPECT_EQ(rewarded, true);
    EXPECT_FALSE(fresh->IsInterstitialAvailable() || fresh->IsAppOpenAdAvailable() || fresh->IsBannerOnScreen());
    int closed = 0;
    fresh->ShowInterstitial([&] { ++closed; });
    fresh->ShowAppOpenAd([&] { ++closed; });
    // Blocked shows still report closed at once, so the game's flow goes on without an ad.
    EXPECT_EQ(closed, 2);
    fresh->ShowRewardedVideo(nullptr);
    // Only the rewarded video was really shown; the two blocked calls are not counted.
    EXPECT_EQ(fresh->adsShown(), 1);

    fresh->RemoveAds(false);
    engine.Tick();
    fresh->ShowBanner(adnet::BannerPosition::Bottom, adnet::BannerType::Ordinary);
    engine.Tick();
    EXPECT_TRUE(fresh->IsBannerOnScreen());
    // The fallback of -1 tells a stored 0 from a key that is missing.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SimulatedAdNetwork::REMOVE_ADS_KEY, -1), 0);
}

// Feeds one setting at a time to the reader. A bad value must give exactly one warning that names
// the key and the reason, and must leave every field at its default.
TEST(AdNetworkSettings, BadValuesAreReportedByKeyAndFallBackToTheDefault) {
    struct Case {
        const char* key;
        const char* value;
        const char* why;  // expected in the warning; null: accepted
    };
    const Case cases[] = {
        {"ads.latency.interstitial", "-1", "is negative"},
        {"ads.latency.rewarded", "soon", "is not a number"},
        {"ads.latency.appOpen", "5000", "is out of range"},
        {"ads.latency.banner", "", "is not a number"},
        {"ads.fill.rewarded", "1.5", "is out of range"},
        {"ads.fill.banner", "nan", "is not a number"},
        {"ads.closeDelay", "-0.1", "is negative"},
        {"ads.videoSeconds", "0", "is out of range"},
        {"ads.answerNever", "yes", "is not a boolean"},
        {"ads.latency.interstitial", "0", nullptr},
        {"ads.fill.appOpen", "0.25", nullptr},
        {"ads.answerNever", "true", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = '" + c.value + "'");
        // A new context for each case keeps the previous case's setting from leaking into this
        // one.
        testing_support::ScopedEngineContext context(testing_support::QUIET);
        engine::LogCapture log;
        engine::Settings::Set(c.key, c.value);
        const AdNetworkSettings read = AdNetworkSettings::FromSettings();
        const AdNetworkSettings defaults;
        const auto lines = log.Lines();
        if (c.why == nullptr) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        // Exactly one line: a bad value must be neither silent nor reported twice.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].first, engine::LogLevel::Warning);
        EXPECT_NE(lines[0].second.find(c.key), std::string::npos) << lines[0].second;
        EXPECT_NE(lines[0].second.find(c.why), std::string::npos) << lines[0].second;
        EXPECT_EQ(read.latency, defaults.latency);
        EXPECT_EQ(read.fill, defaults.fill);
        EXPECT_EQ(read.closeDelay, defaults.closeDelay);
        EXPECT_EQ(read.videoSeconds, defaults.videoSeconds);
        EXPECT_EQ(read.answerNever, defaults.answerNever);
    }
}

}  // namespace
