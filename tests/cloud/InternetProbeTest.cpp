// The internet probe against a page on a loopback port that answers, fails or stalls, and
// against addresses that cannot work.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "cloud/InternetProbe.h"
#include "common/LoopbackWebServer.h"
#include "tests/cloud/CloudTestSupport.h"

namespace cloud {
namespace {

using testing_support::LoopbackWebServer;

// The probe's answer, waited for in real time.
std::optional<bool> Answer(const engine::Task<bool>& task, int timeoutMs = 5000) {
    if (!cloud_testing::WaitFor([&] { return task.IsCompleted(); }, timeoutMs)) return std::nullopt;
    return task.Result();
}

std::string ClosedPortUrl() {
    auto server = std::make_unique<LoopbackWebServer>();
    std::string url = server->url();
    server.reset();  // nothing listens there any more
    return url;
}

TEST(InternetProbe, AnswersTrueOnlyForAPageThatAnswersWithoutAnError) {
    LoopbackWebServer answering;
    LoopbackWebServer failing(LoopbackWebServer::Mode::Fail);
    ASSERT_TRUE(answering.running() && failing.running());
    struct Case {
        const char* what;
        std::string url;
        bool online;
    };
    const Case cases[] = {
        {"answers 200", answering.url(), true},
        {"answers 500", failing.url(), false},
        {"nothing listens", ClosedPortUrl(), false},
        {"not an address", "not an address", false},
        {"empty", "", false},
        {"a scheme the probe does not speak", "ftp://127.0.0.1/", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Answer(InternetProbe::Check(c.url)), c.online);
        EXPECT_FALSE(InternetProbe::InFlight());
    }
    EXPECT_EQ(answering.requests(), 1);
    EXPECT_EQ(failing.requests(), 1);
}

TEST(InternetProbe, AProbeStillRunningIsJoinedNotStartedAgain) {
    LoopbackWebServer stalling(LoopbackWebServer::Mode::Stall);
    LoopbackWebServer other;
    const engine::Task<bool> first = InternetProbe::Check(stalling.url());
    ASSERT_TRUE(stalling.WaitForRequests(1));
    EXPECT_TRUE(InternetProbe::InFlight());

    // A second caller, even for another address, gets the running request's answer.
    const engine::Task<bool> second = InternetProbe::Check(other.url());
    EXPECT_FALSE(second.IsCompleted());
    EXPECT_EQ(other.requests(), 0);

    stalling.Release();
    EXPECT_EQ(Answer(first), true);
    EXPECT_EQ(Answer(second), true);
    EXPECT_EQ(stalling.requests(), 1);

    // Once it has ended the next probe is a request of its own.
    EXPECT_EQ(Answer(InternetProbe::Check(other.url())), true);
    EXPECT_EQ(other.requests(), 1);
}

}  // namespace
}  // namespace cloud
