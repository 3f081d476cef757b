/*
 * Get and Post both go through Perform, which sets up a fresh libcurl easy handle, runs the
 * transfer and fills an HttpResponse. Without a cancel flag curl runs the whole transfer in one
 * call; with one, PerformCancellable drives it in short steps. Failed transfers set error, clear
 * the body and leave status at 0, whereas an HTTP error status such as 404 is a normal answer with
 * an empty error.
 */
#include "cloud/HttpClient.h"

#include <memory>
#include <mutex>

#include <curl/curl.h>

namespace cloud {
namespace {

// Requests can start on several worker threads at once; call_once makes the others wait until
// curl's global set-up is finished.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Sink {
    std::string* body;
    std::size_t limit;
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const std::size_t n = size * count;
    // Checked before appending, so the body never exceeds the limit but may reach it: with a limit
    // of 1048576 and 1048000 bytes held, a chunk of 576 fits and one of 577 fails the transfer.
    if (sink->body->size() + n > sink->limit) return 0;  // makes curl fail the transfer
    sink->body->append(data, n);
    return n;
}

// Runs the transfer in steps, looking at the cancel flag between them; a stalled peer costs at
// most one poll interval once the flag is set.
CURLcode PerformCancellable(CURL* easy, const std::atomic<bool>& cancel) {
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(), &curl_multi_cleanup);
    if (!multi || curl_multi_add_handle(multi.get(), easy) != CURLM_OK) return CURLE_FAILED_INIT;
    CURLcode result = CURLE_OK;
    for (int running = 1; running > 0;) {
        // Tested before the first step too, so a request whose flag is already set never reaches
        // the network.
        if (cancel.load()) {
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        // Sleeps until a socket is ready or the interval ends. Skipped once the transfer is done,
        // so a finished request adds no delay.
        if (running > 0 && curl_multi_poll(multi.get(), nullptr, 0, HttpClient::CANCEL_POLL_MS, nullptr) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        // curl_multi_perform reports only on the multi handle itself. The transfer's own result,
        // such as a refused connection, arrives as a message; unread, it would pass for CURLE_OK.
        if (running == 0) {
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi.get(), &left)) {
                if (message->msg == CURLMSG_DONE) result = message->data.result;
            }
        }
    }
    // Also reached after a cancel or an error: the easy handle must leave the multi handle before
    // either is cleaned up.
    curl_multi_remove_handle(multi.get(), easy);
    return result;
}

HttpResponse Perform(const std::string& url, const std::string_view* postBody, std::string_view contentType,
                     const HttpOptions& options) {
    GlobalInit();
    HttpResponse response;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        response.error = "cannot start a request";
        return response;
    }
    CURL* h = curl.get();
    Sink sink{&response.body, options.maxBodyBytes};
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);  // worker threads: no SIGALRM for time-outs
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, options.timeoutMs);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);

    // Declared outside the branch because curl uses the list during the transfer and does not copy
    // it.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(nullptr, &curl_slist_free_all);
    if (postBody != nullptr) {
        const std::string header = "Content-Type: " + std::string(contentType);
        curl_slist* list = curl_slist_append(nullptr, header.c_str());
        // No "Expect: 100-continue" round trip before larger bodies.
        if (curl_slist* more = list != nullptr ? curl_slist_append(list, "Expect:") : nullptr) list = more;
        headers.reset(list);
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        // curl keeps this pointer without copying, so the body must stay valid until the transfer
        // ends. The explicit size lets it hold zero bytes and lack a terminator.
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, postBody->data());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody->size()));
    }

    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
    const CURLcode code = options.cancel == nullptr ? curl_easy_perform(h) : PerformCancellable(h, *options.cancel);
    if (code == CURLE_ABORTED_BY_CALLBACK) {
        response.error = "cancelled";
        response.body.clear();
        return response;
    }
    if (code != CURLE_OK) {
        // curl does not fill the buffer for every error; if it is still empty, the general text
        // for the code is used.
        response.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
        response.body.clear();
        return response;
    }
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &response.status);
    return response;
}

}  // namespace

HttpResponse HttpClient::Get(const std::string& url, const HttpOptions& options) {
    return Perform(url, nullptr, {}, options);
}

HttpResponse HttpClient::Post(const std::string& url, std::string_view body, std::string_view contentType,
                              const HttpOptions& options) {
    // The address of body is never null, so an empty body still makes a POST and not a GET.
    return Perform(url, &body, contentType, options);
}

}  // namespace cloud
