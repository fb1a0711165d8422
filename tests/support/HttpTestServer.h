#pragma once
// A small HTTP server of the test's own on a free loopback port: it records every request and answers each
// with the status the test chose.

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct HttpRequestSeen {
    std::string method;
    std::string path;
    std::string contentType;
    std::string body;
};

class HttpTestServer {
public:
    // Listens on 127.0.0.1 on a free port; throws when it cannot.
    HttpTestServer();
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    // "http://127.0.0.1:<port>".
    std::string baseUrl() const;
    // The status of the answers from now on (200 at first).
    void SetStatus(int status) { status_ = status; }
    std::vector<HttpRequestSeen> requests();

private:
    void Serve();
    int listener_ = -1;
    int port_ = 0;
    std::atomic<int> status_{200};
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::vector<HttpRequestSeen> requests_;
    std::thread thread_;
};
