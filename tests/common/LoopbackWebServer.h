#pragma once
// A web page on 127.0.0.1 for the internet probe's tests: it answers 200, fails with 500, or
// stalls (holds every request unanswered until Release or the end of the test, then answers 200).
// It counts the requests that reached it. Suites that include it link cpp-httplib.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include <httplib.h>

namespace testing_support {

class LoopbackWebServer {
public:
    enum class Mode { Answer, Fail, Stall };

    explicit LoopbackWebServer(Mode mode = Mode::Answer) : _mode(mode) {
        _server.Get("/", [this](const httplib::Request&, httplib::Response& response) {
            {
                std::unique_lock<std::mutex> lock(_mutex);
                ++_requests;
                _changed.notify_all();
                if (_mode == Mode::Stall) _changed.wait(lock, [this] { return _released; });
            }
            const bool fail = _mode.load() == Mode::Fail;
            response.status = fail ? 500 : 200;
            response.set_content(fail ? "broken" : "<html>online</html>", "text/html");
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // Requests made before the loop runs would wait in the backlog anyway; this keeps the
        // first one from racing the start (bounded: 2 s).
        for (int i = 0; i < 2000 && _port > 0 && !_server.is_running(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~LoopbackWebServer() {
        Release();
        _server.stop();
        if (_thread.joinable()) _thread.join();
    }
    LoopbackWebServer(const LoopbackWebServer&) = delete;
    LoopbackWebServer& operator=(const LoopbackWebServer&) = delete;

    bool running() const { return _port > 0; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }

    void SetMode(Mode mode) { _mode = mode; }
    // Stalled requests (and later ones) are answered with 200.
    void Release() {
        std::lock_guard<std::mutex> lock(_mutex);
        _mode = Mode::Answer;
        _released = true;
        _changed.notify_all();
    }
    int requests() const {
        std::lock_guard<std::mutex> lock(_mutex);
        return _requests;
    }
    // Waits until at least `count` requests have arrived, at most timeoutMs of real time.
    bool WaitForRequests(int count, int timeoutMs = 3000) {
        std::unique_lock<std::mutex> lock(_mutex);
        return _changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return _requests >= count; });
    }

private:
    httplib::Server _server;
    std::thread _thread;
    int _port = -1;
    std::atomic<Mode> _mode;
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    bool _released = false;
    int _requests = 0;
};

}  // namespace testing_support
