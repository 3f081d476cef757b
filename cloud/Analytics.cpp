/*
 * Events pass an on/off switch and then go to a single process-wide backend, which the first
 * accepted event creates from the settings unless one was installed earlier. The switch is atomic,
 * but the backend pointer has no lock, so logging, flushing, replacing and shutting down must stay
 * on one thread. Shutdown flushes before it releases the backend.
 */
#include "cloud/Analytics.h"

#include <atomic>
#include <utility>

#include <nlohmann/json.hpp>

#include "cloud/FileAnalyticsBackend.h"
#include "cloud/HttpAnalyticsBackend.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/WallClock.h"

namespace cloud {
namespace {

std::atomic<bool> collectionEnabled{false};

// Returns a reference to the owning pointer, so callers can fill, replace or reset the shared
// backend in place.
std::unique_ptr<AnalyticsBackend>& Backend() {
    static std::unique_ptr<AnalyticsBackend> backend;
    return backend;
}

}  // namespace

std::string AnalyticsEventToJson(const AnalyticsEvent& event) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& p : event.parameters) {
        // The visitor keeps the stored type: an integer 3 is written as 3, a double 3.0 as 3.0. If
        // two parameters share a name, the later value overwrites the earlier.
        std::visit([&](auto v) { params[p.name] = v; }, p.value);
    }
    nlohmann::ordered_json line;
    line["name"] = event.name;
    line["params"] = std::move(params);
    line["time"] = event.timeUnixMs;
    // Names come from code, but a stray invalid UTF-8 byte must not throw inside the frame loop.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void Analytics::SetAnalyticsCollectionEnabled(bool enabled) { collectionEnabled.store(enabled); }
bool Analytics::analyticsCollectionEnabled() { return collectionEnabled.load(); }

void Analytics::LogEvent(std::string_view name) { LogEvent(name, {}); }

void Analytics::LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) {
    // Tested before the backend is touched, so a dropped event neither reads the settings nor
    // creates a backend.
    if (!collectionEnabled.load()) return;
    auto& backend = Backend();
    if (!backend) backend = CreateBackendFromSettings();
    backend->Send(AnalyticsEvent{std::string(name), std::move(parameters), engine::WallClock::Now()});
}

void Analytics::SetBackend(std::unique_ptr<AnalyticsBackend> backend) { Backend() = std::move(backend); }

// Every path returns a backend, which LogEvent relies on when it dereferences the result
// unchecked.
std::unique_ptr<AnalyticsBackend> Analytics::CreateBackendFromSettings() {
    const std::string kind = engine::Settings::GetString("analytics.backend", "file");
    if (kind == "http") {
        std::string url = engine::Settings::GetString("analytics.url");
        if (!url.empty()) return std::make_unique<HttpAnalyticsBackend>(std::move(url));
        engine::Log::Error(
            "Analytics: \"analytics.backend\" is \"http\" but \"analytics.url\" is empty; "
            "writing events to the local file instead");
    } else if (kind != "file") {
        engine::Log::Error("Analytics: unknown \"analytics.backend\" \"" + kind +
                           "\"; writing events to the local file instead");
    }
    const std::string& folder = engine::Application::persistentDataPath();
    // With no data folder set, the path is relative to the working directory.
    return std::make_unique<FileAnalyticsBackend>(folder.empty() ? "analytics.jsonl" : folder + "/analytics.jsonl");
}

bool Analytics::Flush(int timeoutMs) {
    auto& backend = Backend();
    // Having no backend counts as flushed, and none is created just to answer.
    return !backend || backend->Flush(timeoutMs);
}

void Analytics::Shutdown(int timeoutMs) {
    auto& backend = Backend();
    if (!backend) return;
    if (!backend->Flush(timeoutMs)) {
        engine::Log::Warning("Analytics: events not handed over within " + std::to_string(timeoutMs) +
                             " ms of quitting are dropped");
    }
    // Leaves the pointer null, so an event logged after this, with collection still on, creates a
    // new backend.
    backend.reset();
}

}  // namespace cloud
