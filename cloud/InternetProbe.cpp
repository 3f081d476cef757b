#include "cloud/InternetProbe.h"

#include <atomic>
#include <memory>
#include <optional>

#include "cloud/HttpClient.h"

namespace cloud {
namespace {

struct ProbeState {
    // The pool is made first, so it outlives this state at exit: the destructor below runs
    // while the pool can still be joined, and the request it cancels lets the join finish.
    ProbeState() : pool(engine::WorkerPool::Shared()) {}
    ~ProbeState() { cancel->store(true); }

    engine::WorkerPool& pool;
    std::optional<engine::Task<bool>> running;
    // Shared with the request, which may still read it after this state is gone.
    std::shared_ptr<std::atomic<bool>> cancel = std::make_shared<std::atomic<bool>>(false);
};

ProbeState& State() {
    static ProbeState state;
    return state;
}

bool Probe(const std::string& url, const std::shared_ptr<std::atomic<bool>>& cancel) {
    HttpOptions options;
    options.timeoutMs = InternetProbe::TIMEOUT_MS;
    options.connectTimeoutMs = InternetProbe::CONNECT_TIMEOUT_MS;
    options.maxBodyBytes = InternetProbe::MAX_BODY_BYTES;
    options.cancel = cancel.get();
    const HttpResponse response = HttpClient::Get(url, options);
    return response.error.empty() && response.status > 0 && response.status < 400;
}

}  // namespace

engine::Task<bool> InternetProbe::Check(const std::string& url) {
    ProbeState& state = State();
    if (state.running && !state.running->IsCompleted()) return *state.running;
    state.running = state.pool.Run<bool>([url, cancel = state.cancel] {
        try {
            return Probe(url, cancel);
        } catch (...) {
            return false;  // an allocation failure on the worker must not end the process
        }
    });
    return *state.running;
}

bool InternetProbe::InFlight() {
    const ProbeState& state = State();
    return state.running && !state.running->IsCompleted();
}

}  // namespace cloud
