#include "engine/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <utility>

#include "engine/Context.h"

namespace engine {
namespace {

// Process-wide, so an id never names a sink of another context.
int gNextSinkId = 1;  // guarded by Context::LogMutex()

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
        default: return "";
    }
}

}  // namespace

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

void Log::Write(LogLevel level, std::string_view line) {
    // Sinks are called under the lock too: a worker thread's line can then never reach a sink
    // whose owner has removed it and gone on another thread.
    std::lock_guard<std::recursive_mutex> lock(Context::LogMutex());
    Context::LogState& s = Context::Current().log;
    const char* prefix = Prefix(level);
    if (s.stderrEnabled) {
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
    }
    if (s.file != nullptr) {
        std::fprintf(s.file, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
        std::fflush(s.file);
    }
    if (s.sinks.empty()) return;
    // A copy, so a sink may add or remove sinks (the lock is recursive); one removed meanwhile is skipped.
    const auto sinks = s.sinks;
    for (const auto& [id, sink] : sinks) {
        const bool registered =
            std::any_of(s.sinks.begin(), s.sinks.end(), [id = id](const auto& e) { return e.first == id; });
        if (registered) sink(level, line);
    }
}

bool Log::OpenFile(const std::string& path) {
    std::lock_guard<std::recursive_mutex> lock(Context::LogMutex());
    Context::LogState& s = Context::Current().log;
    if (s.file != nullptr) std::fclose(s.file);
    s.file = std::fopen(path.c_str(), "a");
    return s.file != nullptr;
}

void Log::CloseFile() {
    std::lock_guard<std::recursive_mutex> lock(Context::LogMutex());
    Context::LogState& s = Context::Current().log;
    if (s.file != nullptr) std::fclose(s.file);
    s.file = nullptr;
}

void Log::SetStderrEnabled(bool enabled) {
    std::lock_guard<std::recursive_mutex> lock(Context::LogMutex());
    Context::Current().log.stderrEnabled = enabled;
}

int Log::AddSink(Sink sink) {
    std::lock_guard<std::recursive_mutex> lock(Context::LogMutex());
    const int id = gNextSinkId++;
    Context::Current().log.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard<std::recursive_mutex> lock(Context::LogMutex());
    // The sink may belong to a context further out than the current one.
    for (Context* c = &Context::Current(); c != nullptr; c = c->outer()) {
        if (std::erase_if(c->log.sinks, [id](const auto& entry) { return entry.first == id; }) > 0) return;
    }
}

LogCapture::LogCapture()
    : _sinkId(Log::AddSink([this](LogLevel level, std::string_view line) {
          std::lock_guard<std::mutex> lock(_mutex);
          _lines.emplace_back(level, std::string(line));
      })) {}

LogCapture::~LogCapture() { Log::RemoveSink(_sinkId); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

std::vector<std::pair<LogLevel, std::string>> LogCapture::Lines() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _lines;
}

std::vector<std::pair<LogLevel, std::string>> LogCapture::TakeLines() {
    std::lock_guard<std::mutex> lock(_mutex);
    return std::exchange(_lines, {});
}

void LogCapture::Clear() {
    std::lock_guard<std::mutex> lock(_mutex);
    _lines.clear();
}

int LogCapture::Count(std::string_view text) const {
    std::lock_guard<std::mutex> lock(_mutex);
    return static_cast<int>(std::count_if(
        _lines.begin(), _lines.end(), [&](const auto& entry) { return entry.second.find(text) != std::string::npos; }));
}

}  // namespace engine
