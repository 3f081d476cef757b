#include <atomic>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "CloudTestSupport.h"
#include "cloud/CloudServices.h"
#include "engine/Engine.h"
#include "engine/Settings.h"
#include "engine/headless/HeadlessPlatform.h"

namespace {

struct ReadinessCase {
    const char* setting;  // value of "cloud.available", or null for none
    cloud::DependencyStatus expected;
};

class CloudServicesReadiness : public ::testing::TestWithParam<ReadinessCase> {
protected:
    void SetUp() override {
        if (GetParam().setting != nullptr) engine::Settings::Set("cloud.available", GetParam().setting);
    }
    testing_support::ScopedEngineContext _context;
};

// Two runs must see the answer in the same frame, so with an engine it comes through the
// main-thread queue in the frame after the call, never inside the call or from a worker thread.
TEST_P(CloudServicesReadiness, AnswersFromConfigurationOnTheMainThreadInTheNextFrame) {
    engine::HeadlessPlatform platform;
    engine::Engine engine(platform);
    engine.Tick();

    // Shared and atomic, so a wrong answer from a worker thread fails the test instead of racing it.
    struct Answer {
        std::atomic<int> status{-1};
        std::atomic<bool> onMainThread{false};
        std::atomic<long long> frame{-1};
    };
    auto answer = std::make_shared<Answer>();
    const std::thread::id main = std::this_thread::get_id();
    const long long calledIn = engine.time().frameCount;
    cloud::CloudServices::CheckAndFixDependenciesAsync([answer, main, &engine](cloud::DependencyStatus s) {
        answer->onMainThread = std::this_thread::get_id() == main;
        if (answer->onMainThread) answer->frame = engine.time().frameCount;
        answer->status = static_cast<int>(s);
    });
    EXPECT_EQ(answer->status, -1) << "answered inside the call";

    engine.Tick();
    ASSERT_TRUE(cloud_testing::WaitFor([&] { return answer->status >= 0; }));
    EXPECT_EQ(static_cast<cloud::DependencyStatus>(answer->status.load()), GetParam().expected);
    EXPECT_TRUE(answer->onMainThread);
    EXPECT_EQ(answer->frame, calledIn + 1);
}

// Without an engine there is no frame to wait for; the answer still comes later, from a worker.
TEST_P(CloudServicesReadiness, AnswersOnAWorkerThreadWithoutAnEngine) {
    std::atomic<int> status{-1};
    std::atomic<bool> offMainThread{false};
    const std::thread::id main = std::this_thread::get_id();
    cloud::CloudServices::CheckAndFixDependenciesAsync([&](cloud::DependencyStatus s) {
        offMainThread = std::this_thread::get_id() != main;
        status = static_cast<int>(s);
    });

    ASSERT_TRUE(cloud_testing::WaitFor([&] { return status.load() >= 0; }));
    EXPECT_EQ(static_cast<cloud::DependencyStatus>(status.load()), GetParam().expected);
    EXPECT_TRUE(offMainThread);
}

INSTANTIATE_TEST_SUITE_P(Settings, CloudServicesReadiness,
                         ::testing::Values(ReadinessCase{nullptr, cloud::DependencyStatus::Available},
                                           ReadinessCase{"true", cloud::DependencyStatus::Available},
                                           ReadinessCase{"false", cloud::DependencyStatus::Disabled}));

}  // namespace
