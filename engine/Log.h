#pragma once
// The log: plain text lines, written to stderr, to a log file in the data folder (once the app
// opens one) and to any test sinks that are attached. Every call is main-thread safe and also
// safe from worker threads (lines are written whole under a mutex). The stderr switch, the file and
// the sinks are part of the current engine context (engine/Context.h).
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view line)>;

    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    static void Write(LogLevel level, std::string_view line);

    // Appends every later line to this file (created if missing). False when it cannot be opened.
    static bool OpenFile(const std::string& path);
    static void CloseFile();
    // Lines still go to sinks when stderr is muted (tests and benchmarks keep their output clean).
    static void SetStderrEnabled(bool enabled);

    // Returns an id for RemoveSink. Sinks are called in the order they were added.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Collects every line while alive; the usual way tests assert on log output. Lines logged from
// worker threads are collected too (the capture has its own lock).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    std::vector<std::pair<LogLevel, std::string>> Lines() const;
    // The lines so far, removed from the capture in the same step.
    std::vector<std::pair<LogLevel, std::string>> TakeLines();
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<std::pair<LogLevel, std::string>> _lines;
    int _sinkId;
};

}  // namespace engine
