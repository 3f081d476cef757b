// The engine context: a scope starts fresh, leaves the context it replaced exactly as it was, and
// stays safe while worker threads log.
#include <atomic>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "common/ScopedEngineContext.h"
#include "common/TempDataFolder.h"
#include "engine/Application.h"
#include "engine/Context.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/WallClock.h"
#include "engine/headless/HeadlessPlatform.h"

using namespace engine;
using testing_support::ScopedEngineContext;

namespace {

std::vector<int> Draws(int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(Random::Range(0, 1'000'000));
    return out;
}

std::string FileText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Context, AScopeStartsFreshAndLeavesNoTrace) {
    testing_support::TempDataFolder outer{testing_support::QUIET};
    Application::SetAssetsPath("/outer/assets");
    Settings::Set("outer.key", "1");
    PlayerPrefs::SetInt("outerPref", 4);  // in memory: no file opened
    VirtualWallClock outerClock(1'000);
    WallClock::Install(&outerClock);
    Random::Seed(5);
    const std::vector<int> outerDraws = Draws(3);
    Random::Seed(5);
    HeadlessPlatform platform;
    Engine outerEngine(platform);
    Engine::NoteTreeChanged();
    const unsigned long long outerTreeVersion = Context::Current().engines.treeVersion;
    const bool outerSceneChanged = Engine::sceneChanged();
    LogCapture outerLog;
    const std::string logFile = outer.path() + "/inner.log";

    {
        ScopedEngineContext inner;
        // Fresh: every field at its default.
        EXPECT_EQ(Application::persistentDataPath(), ".");
        EXPECT_EQ(Application::assetsPath(), "assets");
        EXPECT_FALSE(Settings::Has("outer.key"));
        EXPECT_FALSE(PlayerPrefs::HasKey("outerPref"));
        EXPECT_EQ(PlayerPrefs::path(), "");
        EXPECT_EQ(inner.context().clock, nullptr);
        EXPECT_GT(WallClock::Now(), 1'600'000'000'000);  // the system clock
        EXPECT_EQ(Random::seed(), Context::RandomSource::DEFAULT_SEED);
        EXPECT_FALSE(Engine::HasCurrent());
        EXPECT_EQ(Context::Current().engines.treeVersion, 0u);
        EXPECT_TRUE(Context::Current().log.stderrEnabled);
        EXPECT_TRUE(Context::Current().log.sinks.empty());

        // Change everything.
        Log::SetStderrEnabled(false);
        Application::SetPersistentDataPath("/inner/data");
        Application::SetAssetsPath("/inner/assets");
        Settings::Set("outer.key", "2");
        Settings::Set("inner.key", "3");
        PlayerPrefs::Open(outer.path() + "/inner.prefs");
        PlayerPrefs::SetInt("outerPref", 9);
        VirtualWallClock innerClock(5);
        WallClock::Install(&innerClock);
        Random::Seed(9);
        Draws(10);
        ASSERT_TRUE(Log::OpenFile(logFile));
        Engine innerEngine(platform);
        EXPECT_EQ(&Engine::Current(), &innerEngine);
        Engine::NoteTreeChanged();
        Engine::NoteSceneChanged();
        LogCapture innerLog;
        Log::Info("inside");
        EXPECT_EQ(innerLog.Count("inside"), 1);
        EXPECT_EQ(WallClock::Now(), 5);
    }

    EXPECT_EQ(Application::persistentDataPath(), outer.path());
    EXPECT_EQ(Application::assetsPath(), "/outer/assets");
    EXPECT_EQ(Settings::GetString("outer.key"), "1");
    EXPECT_FALSE(Settings::Has("inner.key"));
    EXPECT_EQ(PlayerPrefs::GetInt("outerPref"), 4);
    EXPECT_EQ(PlayerPrefs::path(), "");
    EXPECT_EQ(WallClock::Now(), 1'000);
    EXPECT_EQ(Random::seed(), 5u);
    EXPECT_EQ(Draws(3), outerDraws);  // the outer sequence carries on where it was
    EXPECT_EQ(&Engine::Current(), &outerEngine);
    EXPECT_EQ(Context::Current().engines.treeVersion, outerTreeVersion);
    EXPECT_EQ(Engine::sceneChanged(), outerSceneChanged);
    EXPECT_FALSE(Context::Current().log.stderrEnabled);  // as the outer scope set it
    // The inner lines reached neither the outer sinks nor, afterwards, the inner file (closed).
    Log::Info("outside");
    EXPECT_FALSE(outerLog.Contains("inside"));
    EXPECT_EQ(outerLog.Count("outside"), 1);
    EXPECT_EQ(FileText(logFile), "inside\n");
}

// An engine or a log capture made in one context and ending while another is in place leaves the
// context it joined, so that context holds no dangling pointer (the sanitizers see one).
TEST(Context, WhatJoinedAnOuterContextLeavesItWhenItEndsInsideAnother) {
    ScopedEngineContext outer{testing_support::QUIET};
    HeadlessPlatform platform;
    auto engine = std::make_unique<Engine>(platform);
    auto capture = std::make_unique<LogCapture>();
    {
        ScopedEngineContext inner{testing_support::QUIET};
        LogCapture innerCapture;
        engine.reset();
        capture.reset();
        Log::Info("inner line");
        EXPECT_EQ(innerCapture.Count("inner line"), 1);
    }
    EXPECT_FALSE(Engine::HasCurrent());
    EXPECT_TRUE(Context::Current().log.sinks.empty());
    Log::Info("outer line");  // would call into the freed capture
}

// Scopes come and go on the main thread while a worker logs without pause: every line lands whole
// in the context in place when it was written, and no line touches a context being replaced.
TEST(Context, ScopesComeAndGoWhileAWorkerLogs) {
    ScopedEngineContext outer{testing_support::QUIET};
    LogCapture outerLog;
    std::atomic<bool> stop{false};
    std::atomic<int> written{0};
    std::thread worker([&] {
        while (!stop.load()) {
            Log::Info("worker line");
            written.fetch_add(1);
        }
    });
    // The scopes must come and go while the worker is writing, not before it first runs.
    while (written.load() == 0) std::this_thread::yield();
    int innerWorkerLines = 0;
    for (int i = 0; i < 200; ++i) {
        ScopedEngineContext inner{testing_support::QUIET};
        LogCapture innerLog;
        Log::Info("main line");
        std::this_thread::yield();
        EXPECT_EQ(innerLog.Count("main line"), 1);
        innerWorkerLines += innerLog.Count("worker line");
    }
    stop.store(true);
    worker.join();
    EXPECT_FALSE(outerLog.Contains("main line"));
    // Lines written between a scope's start and its capture's attachment reach no capture.
    EXPECT_LE(outerLog.Count("worker line") + innerWorkerLines, written.load());
    EXPECT_GT(written.load(), 0);
}

}  // namespace
