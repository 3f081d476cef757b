#pragma once
// Fixture of the service tests: a private data folder with a fresh engine context, a fixed wall
// clock, a headless engine and every static of the services and cloud clients reset before and after.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <stdlib.h>

#include "cloud/Analytics.h"
#include "cloud/Messaging.h"
#include "common/TempDataFolder.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Settings.h"
#include "engine/WallClock.h"
#include "engine/headless/HeadlessPlatform.h"
#include "game/services/FireBaseInit.h"
#include "game/services/FirebaseEvent.h"

namespace tenfold::testing {

// Like engine::LogCapture, but safe when worker threads log while the main thread does too.
class ThreadSafeLog {
public:
    ThreadSafeLog()
        : _sinkId(engine::Log::AddSink([this](engine::LogLevel level, std::string_view line) {
              std::lock_guard<std::mutex> lock(_mutex);
              _lines.emplace_back(level, std::string(line));
          })) {}
    ~ThreadSafeLog() { engine::Log::RemoveSink(_sinkId); }
    ThreadSafeLog(const ThreadSafeLog&) = delete;
    ThreadSafeLog& operator=(const ThreadSafeLog&) = delete;

    int Count(std::string_view text) const {
        std::lock_guard<std::mutex> lock(_mutex);
        int n = 0;
        for (const auto& entry : _lines) n += entry.second.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    std::vector<std::pair<engine::LogLevel, std::string>> Lines() const {
        std::lock_guard<std::mutex> lock(_mutex);
        return _lines;
    }

private:
    mutable std::mutex _mutex;
    std::vector<std::pair<engine::LogLevel, std::string>> _lines;
    int _sinkId;
};

class ServicesTest : public ::testing::Test {
protected:
    static constexpr std::int64_t NOW = 1'700'000'000'000;

    ServicesTest() : _clock(NOW) {
        engine::WallClock::Install(&_clock);
        ResetStatics();
    }
    ~ServicesTest() override {
        _engine.reset();
        ResetStatics();
    }

    static void ResetStatics() {
        cloud::Analytics::Shutdown();
        cloud::Analytics::SetAnalyticsCollectionEnabled(false);
        cloud::Messaging::Reset();
        FireBaseInit::firebaseReady = false;
        FirebaseEvent::initializeRemoteConfig = nullptr;
    }

    // Starts a headless engine whose "Game" scene is built by `build`, and loads it.
    engine::Engine& StartEngine(std::function<void(engine::Scene&)> build) {
        _engine = std::make_unique<engine::Engine>(_platform);
        _engine->scenes().Register("Game", std::move(build));
        _engine->scenes().LoadSceneNow("Game");
        return *_engine;
    }

    // Ticks frames until `done`, at most timeoutMs of real time (worker threads need real time).
    bool TickUntil(const std::function<bool()>& done, int timeoutMs = 3000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            _engine->Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    void Ticks(int frames) {
        for (int i = 0; i < frames; ++i) _engine->Tick();
    }

    std::filesystem::path data() const { return _data.path(); }
    std::string ReadText(const std::filesystem::path& path) const {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void WriteText(const std::filesystem::path& path, const std::string& text) const {
        std::ofstream(path, std::ios::binary) << text;
    }

    testing_support::TempDataFolder _data{testing_support::QUIET};  // first: the context
    engine::VirtualWallClock _clock;
    engine::HeadlessPlatform _platform;
    std::unique_ptr<engine::Engine> _engine;
};

}  // namespace tenfold::testing
