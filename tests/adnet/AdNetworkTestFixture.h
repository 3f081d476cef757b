#pragma once
// A live UI scene with the simulated ad network over it, on the headless platform's virtual
// frame clock (60 frames a second of real time). A full-screen button "Beneath" stands for the
// game under the overlays and counts the taps that reach it.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "adnet/AdNetworkSettings.h"
#include "adnet/SimulatedAdNetwork.h"
#include "common/ScopedEngineContext.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiFixture.h"

namespace adnet_test {

// Listed first among the bases, so the fresh context is in place before the engine is made.
struct FreshContext {
    testing_support::ScopedEngineContext context{testing_support::QUIET};
};

struct AdNetworkTest : FreshContext, ui_test::UiFixture {
    static constexpr int FPS = 60;
    std::shared_ptr<adnet::SimulatedAdNetwork> network;
    int tapsBeneath = 0;

    void SetUp() override {
        UiFixture::SetUp();
        engine::Node* beneath = Box(canvas, "Beneath", {0, 0}, {1080, 1920});
        beneath->AddComponent<engine::Button>()->onClick.AddListener([this] { ++tapsBeneath; });
        engine.Tick();  // the frame clock starts
    }

    adnet::SimulatedAdNetwork& Make(adnet::AdNetworkSettings settings = {}) {
        network = std::make_shared<adnet::SimulatedAdNetwork>(settings);
        return *network;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick();
    }
    void Seconds(double s) { Frames(static_cast<int>(s * FPS + 0.5)); }

    engine::Node* Find(const char* name) {
        engine::Node* layer = engine.scenes().persistentScene().FindRoot("AdLayer");
        return layer == nullptr ? nullptr : layer->FindDescendant(name);
    }
    bool Shown(const char* name) {
        engine::Node* node = Find(name);
        return node != nullptr && node->activeInHierarchy();
    }
    // A tap through the engine's pointer input at the centre of the named overlay node.
    void TapNode(const char* name) {
        engine::Node* node = Find(name);
        ASSERT_NE(node, nullptr) << name;
        Tap(node->position().xy());
    }
};

}  // namespace adnet_test
