#pragma once
// Plain blocking HTTP requests for the cloud clients. Call only from worker threads (they wait on
// the network). Only http and https addresses are accepted; redirects are not followed.
#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>

namespace cloud {

struct HttpResponse {
    long status = 0;  // HTTP status, 0 when no answer arrived
    std::string body;
    std::string error;  // transport error, empty when an answer arrived

    bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

struct HttpOptions {
    long timeoutMs = 10000;  // whole request
    long connectTimeoutMs = 5000;
    std::size_t maxBodyBytes = 1 << 20;  // a longer answer fails the request
    // When set, the request is given up within CANCEL_POLL_MS of it becoming true (the answer's
    // error is then "cancelled"), so a caller shutting down never waits out timeoutMs.
    const std::atomic<bool>* cancel = nullptr;
};

class HttpClient {
public:
    static constexpr int CANCEL_POLL_MS = 20;

    static HttpResponse Get(const std::string& url, const HttpOptions& options = {});
    static HttpResponse Post(const std::string& url, std::string_view body, std::string_view contentType,
                             const HttpOptions& options = {});
};

}  // namespace cloud
