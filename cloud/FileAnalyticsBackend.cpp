/*
 * Events are turned into JSON lines on the caller's thread and queued under a mutex; one worker
 * thread takes the whole queue at a time and appends it to the file. The queue and the _writing
 * flag together tell Flush whether work remains.
 */
#include "cloud/FileAnalyticsBackend.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <system_error>
#include <utility>

#include "engine/Log.h"

namespace cloud {

// The thread starts during member initialisation, so _thread must be declared after the members
// Run uses.
FileAnalyticsBackend::FileAnalyticsBackend(std::string path) : _path(std::move(path)), _thread([this] { Run(); }) {}

FileAnalyticsBackend::~FileAnalyticsBackend() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Set under the mutex so the worker cannot miss it between testing its condition and going
        // to sleep.
        _stopping = true;
    }
    _wake.notify_all();
    _thread.join();
}

void FileAnalyticsBackend::Send(AnalyticsEvent event) {
    std::string line = AnalyticsEventToJson(event);
    line += '\n';
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _queue.push_back(std::move(line));
    }
    _wake.notify_one();
}

bool FileAnalyticsBackend::Flush(int timeoutMs) {
    std::unique_lock<std::mutex> lock(_mutex);
    // True means nothing is pending, even if a batch failed to be written.
    return _idle.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return _queue.empty() && !_writing; });
}

void FileAnalyticsBackend::Run() {
    std::vector<std::string> batch;
    std::unique_lock<std::mutex> lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
        // Testing the queue rather than _stopping lets lines queued before destruction still be
        // written.
        if (_queue.empty()) return;  // stopping and nothing left
        batch.swap(_queue);
        _writing = true;
        // File I/O runs unlocked, so Send does not wait for the disk.
        lock.unlock();
        Append(batch);
        batch.clear();
        lock.lock();
        _writing = false;
        if (_queue.empty()) _idle.notify_all();
    }
}

void FileAnalyticsBackend::Append(const std::vector<std::string>& lines) {
    // Opened per batch: a file moved away or deleted meanwhile is simply started again.
    std::FILE* file = std::fopen(_path.c_str(), "a");
    int error = file == nullptr ? errno : 0;
    if (file != nullptr) {
        for (const auto& line : lines) {
            if (std::fwrite(line.data(), 1, line.size(), file) != line.size()) {
                error = errno != 0 ? errno : EIO;
                break;
            }
        }
        // Buffered data may fail only at close; an earlier write error is kept.
        if (std::fclose(file) != 0 && error == 0) error = errno != 0 ? errno : EIO;
    }
    if (error != 0) {
        // Logs once per run of failures: three failed batches, then a good one, give one error and
        // one info line.
        if (!_failing) {
            engine::Log::Error("Analytics: cannot write " + _path + " (" + std::generic_category().message(error) +
                               "); events are dropped until it can be written");
            _failing = true;
        }
    } else if (_failing) {
        engine::Log::Info("Analytics: writing " + _path + " again");
        _failing = false;
    }
}

}  // namespace cloud
