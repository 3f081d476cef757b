#include "engine/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    bool stderrEnabled = true;
    int nextSinkId = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};

LogState& State() {
    static LogState state;
    return state;
}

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
    LogState& s = State();
    std::vector<std::pair<int, Sink>> sinks;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        const char* prefix = Prefix(level);
        if (s.stderrEnabled) {
            std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
        }
        if (s.file != nullptr) {
            std::fprintf(s.file, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
            std::fflush(s.file);
        }
        sinks = s.sinks;  // copied so a sink may add or remove sinks
    }
    for (auto& [id, sink] : sinks) sink(level, line);
}

bool Log::OpenFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.file != nullptr) std::fclose(s.file);
    s.file = std::fopen(path.c_str(), "a");
    return s.file != nullptr;
}

void Log::CloseFile() {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.file != nullptr) std::fclose(s.file);
    s.file = nullptr;
}

void Log::SetStderrEnabled(bool enabled) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.stderrEnabled = enabled;
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    int id = s.nextSinkId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    std::erase_if(s.sinks, [id](const auto& entry) { return entry.first == id; });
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
    return static_cast<int>(std::count_if(_lines.begin(), _lines.end(), [&](const auto& entry) {
        return entry.second.find(text) != std::string::npos;
    }));
}

}  // namespace engine
