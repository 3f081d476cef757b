#pragma once
// The analytics backend for a collector service: events are POSTed as JSON batches
//   {"events": [ {event}, {event}, ... ]}
// from the worker pool. One request is in flight at a time; events logged meanwhile form the next
// batch (at most MAX_BATCH events each), so order is kept. A failed request drops its batch: one
// error line when requests start failing and one line when they work again.
#include <cstddef>
#include <memory>
#include <string>

#include "cloud/Analytics.h"

namespace engine {
class WorkerPool;
}

namespace cloud {

class HttpAnalyticsBackend final : public AnalyticsBackend {
public:
    static constexpr std::size_t MAX_BATCH = 100;

    // The pool must outlive the requests it is given; the default is the shared cloud pool.
    explicit HttpAnalyticsBackend(std::string url);
    HttpAnalyticsBackend(std::string url, engine::WorkerPool& pool);
    // Does not wait: a request in flight is given up within HttpClient::CANCEL_POLL_MS (so a
    // collector that never answers cannot hold the process after its bounded flush); events not
    // yet handed over are lost (Flush first to keep them).
    ~HttpAnalyticsBackend() override;

    void Send(AnalyticsEvent event) override;
    bool Flush(int timeoutMs) override;

    struct State;

private:
    std::shared_ptr<State> _state;
    engine::WorkerPool& _pool;
};

}  // namespace cloud
