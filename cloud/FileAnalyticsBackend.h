#pragma once
// The embedded analytics backend: appends one JSON line per event to a file. Send only queues the
// line; a thread of its own appends queued lines in order, so the frame loop never waits on the disk.
//
// A file that cannot be written costs one error line (not one per event) and the events are
// dropped; when writing works again one line says so and events are kept again.
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "cloud/Analytics.h"

namespace cloud {

class FileAnalyticsBackend final : public AnalyticsBackend {
public:
    explicit FileAnalyticsBackend(std::string path);
    ~FileAnalyticsBackend() override;  // writes what is queued, then stops its thread
    FileAnalyticsBackend(const FileAnalyticsBackend&) = delete;
    FileAnalyticsBackend& operator=(const FileAnalyticsBackend&) = delete;

    void Send(AnalyticsEvent event) override;
    bool Flush(int timeoutMs) override;

    const std::string& path() const { return _path; }

private:
    void Run();
    // Writer thread only.
    void Append(const std::vector<std::string>& lines);

    const std::string _path;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::vector<std::string> _queue;
    bool _writing = false;
    bool _stopping = false;
    bool _failing = false;  // writer thread only
    std::thread _thread;
};

}  // namespace cloud
