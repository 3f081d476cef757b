#pragma once
// The internet probe: one plain web request (HTTP GET) for a public page, answering "does the
// network answer?". The request runs on the shared worker pool, never on the main thread; the
// answer comes back as a task that the caller polls once per frame.
//
// At most one probe is in flight per process. Asking while one runs hands back that same task,
// whatever address it was started for, so a stalled request is never doubled by the callers that
// come after it; the next request starts once that one has ended.
//
// The caller keeps no time-out of its own (it reads whatever the task holds when it decides);
// the transport keeps the bounds below, so a peer that never answers ends the probe as "offline"
// rather than holding the probe, and a worker thread, for good. A probe in flight when the
// process ends is given up within HttpClient::CANCEL_POLL_MS.
//
// Main thread only (Check and InFlight).
#include <string>

#include "engine/WorkerPool.h"

namespace cloud {

class InternetProbe {
public:
    static constexpr const char* DEFAULT_URL = "https://www.example.com/";
    static constexpr long CONNECT_TIMEOUT_MS = 10'000;
    static constexpr long TIMEOUT_MS = 30'000;                // whole request
    static constexpr std::size_t MAX_BODY_BYTES = 4u << 20u;  // a longer page counts as a failure

    // The task completes with true when an answer arrived without a transport error and its
    // HTTP status is below 400 (a redirect is an answer too); false for a malformed or
    // unreachable address, a refused or broken connection, an error status or a time-out.
    static engine::Task<bool> Check(const std::string& url);
    static bool InFlight();
};

}  // namespace cloud
