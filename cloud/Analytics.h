#pragma once
// The analytics client: named events with optional integer or floating-point parameters, handed to
// a backend chosen by configuration. Game code sees only this facade.
//
// Settings:
//   "analytics.backend"  "file" (default): one JSON line per event appended to
//                        <data folder>/analytics.jsonl
//                        "http": events POSTed in batches to "analytics.url"
//   "analytics.url"      the collector address for the "http" backend
//
// Every event is one JSON object {"name": ..., "params": {...}, "time": Unix ms}, where time is the
// wall clock when the event was logged. Collection is off until switched on (the readiness check
// does that); events logged while it is off are dropped. All calls except the collection switch
// are made on the main thread; none of them blocks on file or network I/O.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace cloud {

struct AnalyticsParameter {
    std::string name;
    std::variant<long long, double> value;
};

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
    std::int64_t timeUnixMs = 0;
};

// The event as its JSON object on one line (no trailing newline).
std::string AnalyticsEventToJson(const AnalyticsEvent& event);

// Where events go. Send is called on the main thread and must return at once.
class AnalyticsBackend {
public:
    virtual ~AnalyticsBackend() = default;
    virtual void Send(AnalyticsEvent event) = 0;
    // Waits until everything sent so far has been written or handed over (or has failed), at most
    // timeoutMs. True when nothing is left.
    virtual bool Flush(int timeoutMs) = 0;
};

class Analytics {
public:
    // Safe from any thread.
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static bool analyticsCollectionEnabled();

    static void LogEvent(std::string_view name);
    static void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters);

    // Replaces the backend (tests, or an app that builds its own). With null, the next event creates
    // the backend from the settings.
    static void SetBackend(std::unique_ptr<AnalyticsBackend> backend);
    static std::unique_ptr<AnalyticsBackend> CreateBackendFromSettings();

    static bool Flush(int timeoutMs = 2000);
    // Flushes and drops the backend; call before the app exits so queued events are not lost. It
    // returns within about timeoutMs whatever the collector does: what is not handed over by
    // then is dropped (one log line) and a request still in flight is given up.
    static void Shutdown(int timeoutMs = 2000);
};

}  // namespace cloud
