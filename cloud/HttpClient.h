#pragma once
// Plain blocking HTTP requests for the cloud clients. Call only from worker threads (they wait on
// the network). Only http and https addresses are accepted; redirects are not followed.
#include <string>
#include <string_view>

namespace cloud {

struct HttpResponse {
    long status = 0;    // HTTP status, 0 when no answer arrived
    std::string body;
    std::string error;  // transport error, empty when an answer arrived

    bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

struct HttpOptions {
    long timeoutMs = 10000;        // whole request
    long connectTimeoutMs = 5000;
    std::size_t maxBodyBytes = 1 << 20;  // a longer answer fails the request
};

class HttpClient {
public:
    static HttpResponse Get(const std::string& url, const HttpOptions& options = {});
    static HttpResponse Post(const std::string& url, std::string_view body, std::string_view contentType,
                             const HttpOptions& options = {});
};

}  // namespace cloud
