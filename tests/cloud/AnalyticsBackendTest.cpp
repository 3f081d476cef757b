// What every analytics backend promises, run over each one: the file backend, and the HTTP
// backend against a local collector.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CloudTestSupport.h"
#include "LocalHttpServer.h"
#include "cloud/Analytics.h"
#include "cloud/FileAnalyticsBackend.h"
#include "cloud/HttpAnalyticsBackend.h"

// In a named namespace so that the test names read <backend_kind::...>.
namespace backend_kind {

// Each kind makes its backend and reads back, as one text, everything that has arrived.
struct File {
    cloud_testing::TempDataFolder data{testing_support::QUIET};  // and a fresh context
    std::string path = data.path() + "/analytics.jsonl";

    bool Ready() const { return true; }
    std::unique_ptr<cloud::AnalyticsBackend> Make() const {
        return std::make_unique<cloud::FileAnalyticsBackend>(path);
    }
    std::string Arrived() const { return cloud_testing::ReadFile(path); }
};

struct Http {
    cloud_testing::TempDataFolder data{testing_support::QUIET};
    cloud_testing::LocalHttpServer server;

    bool Ready() const { return server.running(); }
    std::unique_ptr<cloud::AnalyticsBackend> Make() const {
        return std::make_unique<cloud::HttpAnalyticsBackend>(server.url("/collect"));
    }
    std::string Arrived() const {
        std::string all;
        for (const auto& request : server.requests()) all += request.body + "\n";
        return all;
    }
};

}  // namespace backend_kind

namespace {

template <typename Kind>
class AnalyticsBackendContract : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(kind.Ready()); }

    static cloud::AnalyticsEvent Event(int i) {
        return {
            "Event_" + std::to_string(i), {{"n", static_cast<long long>(i)}, {"x", i * 0.5}}, 1'700'000'000'000 + i};
    }
    // True when every event's JSON arrived, in the order sent.
    ::testing::AssertionResult ArrivedInOrder(int count) const {
        const std::string arrived = kind.Arrived();
        std::size_t at = 0;
        for (int i = 0; i < count; ++i) {
            const std::string json = cloud::AnalyticsEventToJson(Event(i));
            const std::size_t found = arrived.find(json, at);
            if (found == std::string::npos)
                return ::testing::AssertionFailure() << "event " << i << " missing or out of order";
            at = found + json.size();
        }
        return ::testing::AssertionSuccess();
    }

    Kind kind;
};

using Kinds = ::testing::Types<backend_kind::File, backend_kind::Http>;
TYPED_TEST_SUITE(AnalyticsBackendContract, Kinds);

TYPED_TEST(AnalyticsBackendContract, EventsArriveInTheOrderSent) {
    auto backend = this->kind.Make();
    // More than one HTTP batch.
    const int count = static_cast<int>(cloud::HttpAnalyticsBackend::MAX_BATCH) + 30;
    for (int i = 0; i < count; ++i) backend->Send(this->Event(i));
    ASSERT_TRUE(backend->Flush(5000));
    EXPECT_TRUE(this->ArrivedInOrder(count));
}

TYPED_TEST(AnalyticsBackendContract, FlushedEventsOutliveTheBackendAndAnIdleFlushIsDone) {
    auto backend = this->kind.Make();
    EXPECT_TRUE(backend->Flush(0)) << "nothing sent, nothing left";
    for (int i = 0; i < 3; ++i) backend->Send(this->Event(i));
    ASSERT_TRUE(backend->Flush(5000));
    backend.reset();  // the shutdown order the app follows: flush, then end the backend
    EXPECT_TRUE(this->ArrivedInOrder(3));
}

}  // namespace
