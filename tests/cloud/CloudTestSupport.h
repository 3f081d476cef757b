#pragma once
// Fixtures shared by the cloud tests.
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "engine/Application.h"

namespace cloud_testing {

// Points the app's data folder at a new empty folder for the test's lifetime.
class TempDataFolder {
public:
    TempDataFolder() : _previous(engine::Application::persistentDataPath()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "tenfold-cloud-XXXXXX").string();
        _path = mkdtemp(pattern.data());
        engine::Application::SetPersistentDataPath(_path);
    }
    ~TempDataFolder() {
        engine::Application::SetPersistentDataPath(_previous);
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::string& path() const { return _path; }

private:
    std::string _previous;
    std::string _path;
};

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Polls `done` every millisecond for at most timeoutMs of real time.
inline bool WaitFor(const std::function<bool()>& done, int timeoutMs = 3000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace cloud_testing
