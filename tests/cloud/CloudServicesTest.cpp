#include "cloud/CloudServices.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "CloudTestSupport.h"
#include "engine/Settings.h"

namespace {

struct ReadinessCase {
    const char* setting;  // value of "cloud.available", or null for none
    cloud::DependencyStatus expected;
};

class CloudServicesReadiness : public ::testing::TestWithParam<ReadinessCase> {
protected:
    testing_support::ScopedEngineContext _context;
};

TEST_P(CloudServicesReadiness, AnswersFromConfigurationOnAWorkerThread) {
    if (GetParam().setting != nullptr) engine::Settings::Set("cloud.available", GetParam().setting);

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
