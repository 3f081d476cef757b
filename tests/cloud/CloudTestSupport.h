/*
 * Gives the cloud tests whole-file reads and writes and a time-limited wait for work on other
 * threads, with no state of its own.
 */
#pragma once
// Fixtures shared by the cloud tests.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include <stdlib.h>

#include "common/TempDataFolder.h"
#include "engine/Application.h"

namespace cloud_testing {

using TempDataFolder = testing_support::TempDataFolder;

// A file that cannot be opened reads as empty text, the same as an empty file.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces old content; the temporary stream closes when the statement ends.
inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Polls `done` every millisecond for at most timeoutMs of real time.
inline bool WaitFor(const std::function<bool()>& done, int timeoutMs = 3000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The condition is tried before the deadline, so one already true succeeds even with a timeout
    // of 0.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace cloud_testing
