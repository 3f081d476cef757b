/*
 * Drives the static cloud::Analytics front end under a hand-set clock and reads back what its
 * backend delivered, either lines in analytics.jsonl or requests taken by a loopback HTTP server.
 * A test logs events, flushes so that queued work is finished, and only then looks at the file,
 * the server or the captured log. The front end is shared by the whole process, so the fixture
 * shuts it down and sets its collection switch around each test. The failure tests require one log
 * line per outage, not one per event.
 */
#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "CloudTestSupport.h"
#include "LocalHttpServer.h"
#include "cloud/Analytics.h"
#include "cloud/FileAnalyticsBackend.h"
#include "cloud/HttpAnalyticsBackend.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/WallClock.h"
#include "engine/WorkerPool.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// A missing file gives an empty list. A torn line, or two events run together on one, makes parse
// throw and fails the test.
std::vector<json> JsonLines(const fs::path& path) {
    std::vector<json> lines;
    std::istringstream in(cloud_testing::ReadFile(path));
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
}

class AnalyticsTest : public ::testing::Test {
protected:
    // Shutdown ends whatever backend was left from before. None is set in its place, so a test
    // body can still choose one through Settings or SetBackend before its first event.
    AnalyticsTest() : _clock(1'700'000'000'123) {
        engine::WallClock::Install(&_clock);
        cloud::Analytics::Shutdown();
        cloud::Analytics::SetAnalyticsCollectionEnabled(true);
    }
    // This body runs before the members are destroyed, so the backend ends while the data folder
    // and the clock still exist.
    ~AnalyticsTest() override {
        cloud::Analytics::Shutdown();
        cloud::Analytics::SetAnalyticsCollectionEnabled(false);
    }

    fs::path file() const { return fs::path(_data.path()) / "analytics.jsonl"; }

    cloud_testing::TempDataFolder _data{testing_support::QUIET};  // and a fresh context
    // Declared after _data, so it is built once the fresh context exists and is destroyed before
    // it.
    engine::VirtualWallClock _clock;
};

TEST_F(AnalyticsTest, FileBackendAppendsOneJsonLinePerEvent) {
    cloud::Analytics::LogEvent("number_of_game_over");
    // Events carry the time they were logged, not flushed: the first keeps ...000123 and the next
    // two get ...000373, though one Flush serves all three.
    _clock.Advance(250);
    cloud::Analytics::LogEvent("highest_level", {{"highest_level_value", 7LL}});
    cloud::Analytics::LogEvent("time_in_game_scene", {{"time_in_game_scene_value", 12.5}});
    ASSERT_TRUE(cloud::Analytics::Flush());

    const std::vector<json> lines = JsonLines(file());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], json::parse(R"({"name":"number_of_game_over","params":{},"time":1700000000123})"));
    EXPECT_EQ(lines[1],
              json::parse(R"({"name":"highest_level","params":{"highest_level_value":7},"time":1700000000373})"));
    // The JSON library treats 7 and 7.0 as equal, so the comparison above would not notice an
    // integer written as a float.
    EXPECT_TRUE(lines[1]["params"]["highest_level_value"].is_number_integer());
    EXPECT_TRUE(lines[2]["params"]["time_in_game_scene_value"].is_number_float());
    EXPECT_DOUBLE_EQ(lines[2]["params"]["time_in_game_scene_value"].get<double>(), 12.5);
}

TEST_F(AnalyticsTest, NothingIsWrittenWhileCollectionIsOff) {
    cloud::Analytics::SetAnalyticsCollectionEnabled(false);
    cloud::Analytics::LogEvent("number_of_game_over");
    ASSERT_TRUE(cloud::Analytics::Flush());
    // The file must not exist at all; an empty one would already be a failure.
    EXPECT_FALSE(fs::exists(file()));
}

TEST_F(AnalyticsTest, UnwritableFileCostsOneLogLineAndWritingResumesLater) {
    fs::create_directory(file());  // a folder where the file should be
    engine::LogCapture log;
    // Flush answers true although each write fails: it says that nothing is left waiting, not that
    // the events were stored.
    for (int i = 0; i < 5; ++i) {
        cloud::Analytics::LogEvent("dropped");
        ASSERT_TRUE(cloud::Analytics::Flush());  // separate batches, each failing
    }
    EXPECT_EQ(log.Count("Analytics: cannot write"), 1);
    // Counts every captured line, so a repeated error in other words would fail here too.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].first, engine::LogLevel::Error);

    fs::remove(file());
    cloud::Analytics::LogEvent("kept");
    ASSERT_TRUE(cloud::Analytics::Flush());
    EXPECT_EQ(log.Count("again"), 1);
    // Only the new event is there: the five that failed were dropped, not kept for a later try.
    const std::vector<json> lines = JsonLines(file());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "kept");
}

TEST_F(AnalyticsTest, HttpBackendPostsEveryEventInOrderAsJsonBatches) {
    cloud_testing::LocalHttpServer server;
    ASSERT_TRUE(server.running());
    // These must be set before the first LogEvent, as the backend is chosen from them. The check
    // at the end that no analytics.jsonl exists shows that the file backend stayed out of it.
    engine::Settings::Set("analytics.backend", "http");
    engine::Settings::Set("analytics.url", server.url("/collect"));

    for (int i = 0; i < 25; ++i)
        cloud::Analytics::LogEvent("Level_" + std::to_string(i), {{"n", static_cast<long long>(i)}});
    ASSERT_TRUE(cloud::Analytics::Flush(5000));

    // How the events are split into requests is left open. The bodies are joined in order of
    // arrival, and only the total and the order count.
    std::vector<json> events;
    for (const auto& request : server.requests()) {
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path, "/collect");
        EXPECT_EQ(request.contentType, "application/json");
        const json body = json::parse(request.body);
        for (const auto& e : body.at("events")) events.push_back(e);
    }
    ASSERT_EQ(events.size(), 25u);
    for (int i = 0; i < 25; ++i) {
        EXPECT_EQ(events[static_cast<std::size_t>(i)],
                  json({{"name", "Level_" + std::to_string(i)}, {"params", {{"n", i}}}, {"time", 1700000000123}}));
    }
    EXPECT_FALSE(fs::exists(file()));
}

TEST_F(AnalyticsTest, RefusingCollectorCostsOneLogLineUntilItAnswersAgain) {
    cloud_testing::LocalHttpServer server;
    ASSERT_TRUE(server.running());
    server.SetResponse(500);
    cloud::Analytics::SetBackend(std::make_unique<cloud::HttpAnalyticsBackend>(server.url()));
    engine::LogCapture log;

    // Flushing after each event makes three separate requests, so the single log line below covers
    // three refusals.
    for (int i = 0; i < 3; ++i) {
        cloud::Analytics::LogEvent("lost");
        ASSERT_TRUE(cloud::Analytics::Flush(5000));
    }
    ASSERT_TRUE(server.WaitForRequests(3));
    EXPECT_EQ(log.Count("Analytics: the collector did not take"), 1);
    EXPECT_EQ(log.Count("HTTP 500"), 1);
    EXPECT_EQ(log.Count("127.0.0.1"), 0);  // the address is not logged

    // A success status with an empty body: the backend must not need JSON in the answer.
    server.SetResponse(204, "");
    cloud::Analytics::LogEvent("delivered");
    ASSERT_TRUE(cloud::Analytics::Flush(5000));
    EXPECT_EQ(log.Count("the collector answers again"), 1);
}

TEST_F(AnalyticsTest, ShutdownGivesUpOnACollectorThatNeverAnswersWithinItsFlush) {
    cloud_testing::LocalHttpServer server;
    ASSERT_TRUE(server.running());
    server.SetSilent(true);
    // A pool of the test's own: its destructor waits for every request, as the shared pool's
    // does when the process exits.
    auto pool = std::make_unique<engine::WorkerPool>(1);
    cloud::Analytics::SetBackend(std::make_unique<cloud::HttpAnalyticsBackend>(server.url(), *pool));
    engine::LogCapture log;

    cloud::Analytics::LogEvent("stalled");
    // Makes sure the request is already in flight, so that Shutdown has to abandon it and not
    // merely discard a queued event.
    ASSERT_TRUE(server.WaitForRequests(1));
    // The server stays silent, so the 200 ms run out; the same figure appears in the log line
    // checked below.
    cloud::Analytics::Shutdown(200);
    // The request is dropped at once, not left to run into its 10 s time-out, so the pool (and
    // the process) is free to end.
    EXPECT_TRUE(server.WaitForClosedConnections(1, 1000));
    // Comes after Shutdown, because the backend works on this pool. If the request were still held
    // open, this call would block on it.
    pool.reset();
    EXPECT_TRUE(log.Contains("Analytics: events not handed over within 200 ms of quitting are dropped"));
    EXPECT_FALSE(log.Contains("the collector did not take"));  // giving up is not the collector's failure
}

}  // namespace
