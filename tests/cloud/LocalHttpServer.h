#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for the cloud clients' tests. It listens on a free port,
// answers every request with the status and body set below (one request per connection) and
// records what it received. Everything is bounded in time: the accept loop wakes every 50 ms to
// see whether it should stop, and a client that sends nothing for 2 s is dropped.
// SetSilent(true) makes it a collector that stalls: it reads each request and never answers,
// holding the connection until the client gives up (counted by closedConnections()).
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace cloud_testing {

struct ReceivedRequest {
    std::string method;
    std::string path;
    std::string contentType;
    std::string body;
};

class LocalHttpServer {
public:
    LocalHttpServer() {
        _listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        if (_listener < 0 || ::bind(_listener, Address(address), sizeof address) != 0 || ::listen(_listener, 8) != 0) {
            return;
        }
        socklen_t length = sizeof address;
        ::getsockname(_listener, Address(address), &length);
        _port = ntohs(address.sin_port);
        _thread = std::thread([this] { Serve(); });
    }
    ~LocalHttpServer() {
        _stopping = true;
        if (_thread.joinable()) _thread.join();
        if (_listener >= 0) ::close(_listener);
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    bool running() const { return _port != 0; }
    std::string url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

    void SetResponse(int status, std::string body = "{}") {
        std::lock_guard<std::mutex> lock(_mutex);
        _status = status;
        _body = std::move(body);
    }

    void SetSilent(bool silent) { _silent = silent; }

    // Waits until clients have closed at least `count` connections left unanswered, at most timeoutMs.
    bool WaitForClosedConnections(int count, int timeoutMs) {
        std::unique_lock<std::mutex> lock(_mutex);
        return _arrived.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return _closed >= count; });
    }

    // Waits until at least `count` requests have arrived, at most timeoutMs.
    bool WaitForRequests(std::size_t count, int timeoutMs = 3000) {
        std::unique_lock<std::mutex> lock(_mutex);
        return _arrived.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return _requests.size() >= count; });
    }
    std::vector<ReceivedRequest> requests() const {
        std::lock_guard<std::mutex> lock(_mutex);
        return _requests;
    }

private:
    static sockaddr* Address(sockaddr_in& a) { return reinterpret_cast<sockaddr*>(&a); }

    void Serve() {
        while (!_stopping) {
            pollfd waiting{_listener, POLLIN, 0};
            if (::poll(&waiting, 1, 50) <= 0) continue;
            const int client = ::accept(_listener, nullptr, nullptr);
            if (client < 0) continue;
            timeval limit{2, 0};
            ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
            Handle(client);
            ::close(client);
        }
    }

    void Handle(int client) {
        std::string data;
        char buffer[4096];
        std::size_t headerEnd = std::string::npos;
        std::size_t contentLength = 0;
        for (;;) {
            if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + contentLength) break;
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) return;  // closed or timed out: nothing recorded
            data.append(buffer, static_cast<std::size_t>(n));
            if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
                contentLength = HeaderNumber(data.substr(0, headerEnd), "content-length");
            }
        }
        ReceivedRequest request;
        const std::string head = data.substr(0, headerEnd);
        const std::size_t space1 = head.find(' ');
        const std::size_t space2 = head.find(' ', space1 + 1);
        request.method = head.substr(0, space1);
        request.path = head.substr(space1 + 1, space2 - space1 - 1);
        request.contentType = HeaderValue(head, "content-type");
        request.body = data.substr(headerEnd + 4, contentLength);

        if (_silent) {
            {
                std::lock_guard<std::mutex> lock(_mutex);
                _requests.push_back(std::move(request));
            }
            _arrived.notify_all();
            HoldUntilClosed(client);
            return;
        }
        int status;
        std::string body;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            status = _status;
            body = _body;
        }
        const std::string reply = "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: application/json\r\n" +
                                  "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
                                  body;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _requests.push_back(std::move(request));
        }
        _arrived.notify_all();
        ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
    }

    // Answers nothing; returns when the client closes (counted) or the server stops.
    void HoldUntilClosed(int client) {
        char buffer[256];
        while (!_stopping) {
            pollfd waiting{client, POLLIN, 0};
            if (::poll(&waiting, 1, 50) <= 0) continue;
            if (::recv(client, buffer, sizeof buffer, MSG_DONTWAIT) > 0) continue;
            {
                std::lock_guard<std::mutex> lock(_mutex);
                ++_closed;
            }
            _arrived.notify_all();
            return;
        }
    }

    static std::string Lower(std::string s) {
        for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        return s;
    }
    static std::string HeaderValue(const std::string& head, const std::string& name) {
        const std::string lower = Lower(head);
        const std::size_t at = lower.find("\r\n" + name + ":");
        if (at == std::string::npos) return {};
        std::size_t start = at + name.size() + 3;
        while (start < head.size() && head[start] == ' ') ++start;
        return head.substr(start, head.find("\r\n", start) - start);
    }
    static std::size_t HeaderNumber(const std::string& head, const std::string& name) {
        return static_cast<std::size_t>(std::strtoull(HeaderValue(head, name).c_str(), nullptr, 10));
    }

    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stopping{false};
    std::thread _thread;
    mutable std::mutex _mutex;
    std::condition_variable _arrived;
    std::vector<ReceivedRequest> _requests;
    int _status = 200;
    std::atomic<bool> _silent{false};
    int _closed = 0;
    std::string _body = "{}";
};

}  // namespace cloud_testing
