/*
 * Send turns each event into JSON and queues it, and at most one pool task at a time drains the
 * queue by POSTing batches. The queue and flags live in a State that the backend and its task
 * share by shared_ptr, so the task can finish after the backend is destroyed. Send sets inFlight
 * and SendBatches clears it under the same mutex, which keeps a second sender from starting. Flush
 * waits for that flag to fall and the queue to empty.
 */
#include "cloud/HttpAnalyticsBackend.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <iterator>
#include <mutex>
#include <utility>
#include <vector>

#include "cloud/HttpClient.h"
#include "engine/Log.h"
#include "engine/WorkerPool.h"

namespace cloud {

// The mutex guards pending, inFlight and abandoned. url is written before a task can exist, so the
// task reads it without the lock; cancel is atomic because the transfer polls it without the lock.
struct HttpAnalyticsBackend::State {
    std::string url;
    std::mutex mutex;
    std::condition_variable idle;
    std::vector<std::string> pending;  // JSON objects, oldest first
    // Stays true from the Send that posts the task until the task finds nothing to do, so it also
    // covers the wait in the pool and the gaps between batches.
    bool inFlight = false;
    bool abandoned = false;           // the backend is gone: send nothing more
    std::atomic<bool> cancel{false};  // set with abandoned: the request in flight gives up too
    bool failing = false;             // only touched by the one sending task
};

namespace {

void SendBatches(const std::shared_ptr<HttpAnalyticsBackend::State>& state) {
    for (;;) {
        std::vector<std::string> batch;
        {
            std::lock_guard<std::mutex> lock(state->mutex);
            // Testing for an empty queue and clearing inFlight under one lock leaves no gap: an
            // event is either seen here, or its Send finds inFlight false and posts a new task.
            if (state->pending.empty() || state->abandoned) {
                state->inFlight = false;
                state->idle.notify_all();
                return;
            }
            // With 250 events waiting, successive passes take 100, 100 and 50.
            const std::size_t n = std::min(state->pending.size(), HttpAnalyticsBackend::MAX_BATCH);
            batch.assign(std::make_move_iterator(state->pending.begin()),
                         std::make_move_iterator(state->pending.begin() + static_cast<std::ptrdiff_t>(n)));
            state->pending.erase(state->pending.begin(), state->pending.begin() + static_cast<std::ptrdiff_t>(n));
        }
        // The lock is released by now, so Send can queue events during the request. The batch
        // holds at least one object, each already JSON text.
        std::string body = "{\"events\":[";
        for (std::size_t i = 0; i < batch.size(); ++i) {
            if (i > 0) body += ',';
            body += batch[i];
        }
        body += "]}";
        HttpOptions options;
        options.cancel = &state->cancel;
        const HttpResponse response = HttpClient::Post(state->url, body, "application/json", options);
        if (state->cancel.load()) continue;  // shutting down: the loop ends at the top
        if (!response.ok()) {
            if (!state->failing) {
                // The address is not logged: collector addresses may carry access keys.
                const std::string why =
                    response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error;
                engine::Log::Error("Analytics: the collector did not take " + std::to_string(batch.size()) +
                                   " event(s) (" + why + "); events are dropped until it answers");
                state->failing = true;
            }
        } else if (state->failing) {
            engine::Log::Info("Analytics: the collector answers again");
            state->failing = false;
        }
    }
}

}  // namespace

HttpAnalyticsBackend::HttpAnalyticsBackend(std::string url)
    : HttpAnalyticsBackend(std::move(url), engine::WorkerPool::Shared()) {}

HttpAnalyticsBackend::HttpAnalyticsBackend(std::string url, engine::WorkerPool& pool)
    : _state(std::make_shared<State>()), _pool(pool) {
    _state->url = std::move(url);
}

HttpAnalyticsBackend::~HttpAnalyticsBackend() {
    std::lock_guard<std::mutex> lock(_state->mutex);
    _state->abandoned = true;
    _state->cancel.store(true);
}

void HttpAnalyticsBackend::Send(AnalyticsEvent event) {
    std::string json = AnalyticsEventToJson(event);
    bool start = false;
    {
        std::lock_guard<std::mutex> lock(_state->mutex);
        _state->pending.push_back(std::move(json));
        if (!_state->inFlight) {
            _state->inFlight = true;
            start = true;
        }
    }
    // The task captures the shared state and not `this`, which may be gone when it runs.
    if (start) _pool.Post([state = _state] { SendBatches(state); });
}

// True means nothing is queued or being sent; a batch dropped after a failed request counts as
// done too. On a time-out the result is the condition's value at that moment.
bool HttpAnalyticsBackend::Flush(int timeoutMs) {
    std::unique_lock<std::mutex> lock(_state->mutex);
    return _state->idle.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                 [this] { return !_state->inFlight && _state->pending.empty(); });
}

}  // namespace cloud
