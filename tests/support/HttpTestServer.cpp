/*
 * Serves HTTP on loopback from a thread of its own, one connection at a time: it reads a request,
 * records it and answers with the configured status and an empty body. The record is made under
 * the mutex before the reply goes out, so a client that has its answer will find its request in
 * requests().
 */
#include "support/HttpTestServer.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace {
// Taking unsigned char keeps std::tolower defined for bytes above 127.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}
} // namespace

HttpTestServer::HttpTestServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The zeroed port lets the system pick a free one; getsockname then tells which.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 8) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("the test's HTTP server cannot listen on loopback");
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
}

HttpTestServer::~HttpTestServer() {
    // The thread is joined before the listener is closed, as Serve still polls it. An idle server
    // notices the flag within 20 ms.
    stopping_ = true;
    thread_.join();
    ::close(listener_);
}

std::string HttpTestServer::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

std::vector<HttpRequestSeen> HttpTestServer::requests() {
    std::lock_guard lock(mutex_);
    return requests_;
}

void HttpTestServer::Serve() {
    while (!stopping_) {
        pollfd p{listener_, POLLIN, 0};
        if (::poll(&p, 1, 20) != 1) continue;
        int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) continue;
        std::string data;
        std::size_t headerEnd = std::string::npos;
        std::size_t bodyLength = 0;
        char chunk[4096];
        for (;;) {
            pollfd c{client, POLLIN, 0};
            // A client silent for two seconds is given up on; what arrived is still recorded and
            // answered.
            if (::poll(&c, 1, 2000) != 1) break;
            ssize_t n = ::recv(client, chunk, sizeof chunk, 0);
            if (n <= 0) break;
            data.append(chunk, static_cast<std::size_t>(n));
            if (headerEnd == std::string::npos) {
                // Searched in all the data so far, since the blank line may be split between two
                // reads.
                headerEnd = data.find("\r\n\r\n");
                if (headerEnd != std::string::npos) {
                    std::string headers = Lower(data.substr(0, headerEnd));
                    std::size_t at = headers.find("content-length:");
                    if (at != std::string::npos) bodyLength = std::stoul(headers.substr(at + 15));
                }
            }
            // With headers of 100 bytes and a body of 20, the request is whole at 124 bytes.
            if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + bodyLength) break;
        }
        HttpRequestSeen seen;
        if (headerEnd != std::string::npos) {
            std::string head = data.substr(0, headerEnd);
            std::size_t sp1 = head.find(' ');
            std::size_t sp2 = head.find(' ', sp1 + 1);
            seen.method = head.substr(0, sp1);
            seen.path = head.substr(sp1 + 1, sp2 - sp1 - 1);
            std::string lower = Lower(head);
            std::size_t at = lower.find("\r\ncontent-type:");
            if (at != std::string::npos) {
                // Lowercasing keeps the length, so `at` also fits `head`. The search starts past
                // the line break that was matched; for the last header `end` is npos and substr
                // runs to the end.
                std::size_t end = head.find("\r\n", at + 2);
                seen.contentType = head.substr(at + 15, end - at - 15);
                seen.contentType.erase(0, seen.contentType.find_first_not_of(' '));
            }
            seen.body = data.substr(headerEnd + 4, bodyLength);
        }
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(seen);
        }
        // Read anew for each request, so a changed status applies from the next reply.
        int status = status_;
        std::string reply = "HTTP/1.1 " + std::to_string(status) + (status < 300 ? " OK" : " Error") +
                            "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
        ::close(client);
    }
}
