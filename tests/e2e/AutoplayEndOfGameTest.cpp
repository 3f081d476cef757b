// The bot ends its games through the end-of-game screens: the revive offer (watched or
// declined) and the final panel's replay button, never by calling code.
#include <string>

#include <gtest/gtest.h>

#include "common/LoopbackWebServer.h"
#include "e2e/RunApp.h"

namespace {

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(AutoplayEndOfGame, TheBotAnswersTheReviveOfferAsToldAndReplaysThroughThePanel) {
    testing_support::LoopbackWebServer page;  // online: the offer is made (seed 1's games last over 30 s)
    ASSERT_TRUE(page.running());
    struct Case {
        const char* choice;
        int clicks;  // taps on watch
        const char* revived;
    };
    for (const Case& c : {Case{"always", 2, "revived yes"}, Case{"never", 0, "revived no"}}) {
        SCOPED_TRACE(c.choice);
        auto dir = e2e::FreshFolder(std::string("autoplay-revive-") + c.choice);
        e2e::WriteText(dir / "config.json", "{\"net\": {\"probeUrl\": \"" + page.url() + "\"}}");
        auto run = e2e::RunTenfold("--headless --seed 1 --autoplay 2 --autoplay-revive " + std::string(c.choice) +
                                   " --data-dir " + dir.string());
        EXPECT_EQ(run.exitCode, 0) << run.output;
        // After a revive the game goes on and may end again: at least one probe per game.
        EXPECT_GE(Count(run.output, "Network: True"), 2) << run.output;
        EXPECT_EQ(Count(run.output, "LogClickRevive"), c.clicks) << run.output;
        EXPECT_EQ(Count(run.output, "GameOverPopup: replay ignored"), 0) << run.output;
        EXPECT_NE(run.output.find("game 2: score"), std::string::npos) << run.output;
        EXPECT_EQ(Count(run.output, c.revived), 2) << run.output;
        // Videos for rotation charges count too: the revive's are at least there.
        const std::size_t watched = run.output.find("videos watched ");
        ASSERT_NE(watched, std::string::npos) << run.output;
        EXPECT_GE(std::stoi(run.output.substr(watched + 15)), c.clicks) << run.output;
        EXPECT_NE(run.output.find("autoplay: 2 games"), std::string::npos) << run.output;
    }
}

}  // namespace
