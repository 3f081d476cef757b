/*
 * Pushes window events into a headless engine and checks what a subscriber to the installed ad
 * network hears. Each event enters through the platform and is handled during a tick, where the
 * reporter component passes the new state on to the network, which tells its subscribers.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "adnet/AdNetwork.h"
#include "adnet/SimulatedAdNetwork.h"
#include "app/AppStateReporter.h"
#include "common/ScopedEngineContext.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/headless/HeadlessPlatform.h"

namespace {

// The platform's minimise/restore events (and the scripts' pause/resume, which inject the same)
// reach the game's app-state listeners through the installed network, once per change.
TEST(AppStateReporter, PauseReportsReachTheNetworksListeners) {
    testing_support::ScopedEngineContext context(testing_support::QUIET);
    engine::HeadlessPlatform platform;
    engine::Engine engine(platform);
    auto network = std::make_shared<adnet::SimulatedAdNetwork>();
    adnet::AdNetwork::Install(network);
    std::vector<adnet::AppState> heard;
    network->SubscribeAppState([&heard](adnet::AppState state) { heard.push_back(state); });
    engine.scenes().persistentScene().CreateRoot("AppStateReporter")->AddComponent<app::AppStateReporter>();

    // The repeated background event is the point of the loop: three events go in, but only two
    // changes may come out. Ticking after each one gives it a frame of its own.
    for (auto type : {engine::InputEventType::EnteredBackground, engine::InputEventType::EnteredBackground,
                      engine::InputEventType::EnteredForeground}) {
        engine::InputEvent event;
        event.type = type;
        platform.PushEvent(event);
        engine.Tick();
    }
    EXPECT_EQ(heard, (std::vector<adnet::AppState>{adnet::AppState::Background, adnet::AppState::Foreground}));
    // The installed network is reached through a static call, so it is taken out again rather than
    // left for later tests.
    adnet::AdNetwork::Install(nullptr);
}

}  // namespace
