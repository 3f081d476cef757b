#pragma once
// A headless engine with one live node to tween, stepped one 1/60 s frame at a time.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/headless/HeadlessPlatform.h"

namespace tween_test {

struct TweenFixture : ::testing::Test {
    engine::HeadlessPlatform platform;
    engine::Engine engine{platform};
    engine::Node* node = nullptr;
    engine::Scene* scene = nullptr;

    void SetUp() override {
        engine.scenes().Register("Test", [this](engine::Scene& s) {
            scene = &s;
            node = s.CreateRoot("Target");
        });
        engine.scenes().LoadSceneNow("Test");
        engine.Tick();  // frame 1 (delta 0); tweens made after it are first advanced in frame 2
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick();
    }
    // Frames since `start`: a tween created between Ticks at frame F counts its frames from F.
    static long long Since(long long start) { return engine::Time::frameCount() - start; }
    engine::Node* NewNode(const std::string& name) { return scene->CreateRoot(name); }
};

}  // namespace tween_test
