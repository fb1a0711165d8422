/*
 * Sends commands over a non-blocking TCP socket and returns the parsed replies. Connect sets fd_,
 * Send encodes and writes, and Receive alternates between asking reader_ for a whole reply and
 * reading more bytes; Command joins the two. Waits on the socket go through PollFor, with Limit
 * cutting them to the shared deadline. An fd_ of -1 means closed, and Close resets it together
 * with reader_. lastError_ outlives Close, so the reason can still be read afterwards.
 */
#include "platform/services/RedisConnection.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

RedisConnection::~RedisConnection() {
    Close();
}

void RedisConnection::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    // Leftover bytes belong to the old connection; kept, they would be read as replies on the next
    // one.
    reader_.Clear();
}

void RedisConnection::Fail(std::string why) {
    lastError_ = std::move(why);
    Close();
}

// With 2000 ms wanted and 300 ms left, this gives 300; past the deadline it gives 0. The floor at
// zero matters because poll takes a negative timeout as no limit.
std::chrono::milliseconds RedisConnection::Limit(std::chrono::milliseconds wanted) const {
    if (!deadline_) return wanted;
    Clock::time_point limit{Clock::duration(deadline_->load())};
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(limit - Clock::now());
    return std::max(std::chrono::milliseconds(0), std::min(wanted, left));
}

namespace {
// Polls `fd` for `events` for at most `wanted`, in short slices so that a deadline shortened by another
// thread is noticed soon. 1 when ready, 0 on timeout, -1 on error.
template <typename LimitFn>
int PollFor(int fd, short events, std::chrono::milliseconds wanted, LimitFn limit) {
    // The end is fixed once, so slices and interruptions do not lengthen the wait: 120 ms is
    // polled as 50, 50 and about 20.
    auto end = std::chrono::steady_clock::now() + wanted;
    for (;;) {
        auto left = limit(
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()));
        pollfd p{fd, events, 0};
        int rc = ::poll(&p, 1, static_cast<int>(std::min<std::int64_t>(left.count(), 50)));
        // poll also reports errors and hang-ups this way, so 1 means the next socket call will not
        // block, not that it will succeed.
        if (rc == 1) return 1;
        // An interrupted poll falls through to the time check and is then repeated.
        if (rc < 0 && errno != EINTR) return -1;
        if (left.count() <= 50) {
            // The slice was the last one unless the deadline moved meanwhile.
            if (limit(std::chrono::duration_cast<std::chrono::milliseconds>(end -
                                                                            std::chrono::steady_clock::now()))
                    .count() <= 0)
                return 0;
        }
    }
}
} // namespace

bool RedisConnection::Connect(const std::string& host, int port, std::chrono::milliseconds wanted,
                              std::string& error) {
    // Any earlier connection is closed first, even if the new attempt then fails.
    Close();
    std::chrono::milliseconds timeout = Limit(wanted);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    std::string service = std::to_string(port);
    if (int rc = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found); rc != 0) {
        error = lastError_ = "cannot resolve " + host + ": " + ::gai_strerror(rc);
        return false;
    }
    error = "cannot connect to " + host + ":" + service;
    // Tries each resolved address until one accepts. The timeout counts for each address anew, and
    // after a failure `error` describes the last address that got as far as connecting.
    for (addrinfo* a = found; a; a = a->ai_next) {
        // Non-blocking, so connect returns at once with EINPROGRESS and PollFor can limit the
        // wait.
        int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (fd < 0) continue;
        int rc = ::connect(fd, a->ai_addr, a->ai_addrlen);
        int why = rc == 0 ? 0 : errno;
        if (rc != 0 && why == EINPROGRESS) {
            int ready =
                PollFor(fd, POLLOUT, timeout, [this](std::chrono::milliseconds w) { return Limit(w); });
            int soError = 0;
            socklen_t len = sizeof soError;
            // A writable socket shows only that the attempt has ended; SO_ERROR tells whether it
            // succeeded.
            if (ready == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &len) == 0 && soError == 0) {
                rc = 0;
            } else {
                rc = -1;
                why = ready == 0 ? ETIMEDOUT : soError;
            }
        }
        if (rc == 0) {
            // Without TCP_NODELAY a small command could be held back until earlier data is
            // acknowledged.
            int one = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            fd_ = fd;
            break;
        }
        error = why == ETIMEDOUT ? "timed out connecting to " + host + ":" + service + " (no answer within " +
                                       std::to_string(timeout.count()) + " ms)"
                                 : "cannot connect to " + host + ":" + service + ": " + std::strerror(why);
        ::close(fd);
    }
    ::freeaddrinfo(found);
    if (fd_ < 0) {
        lastError_ = error;
        return false;
    }
    error.clear();
    lastError_.clear();
    return true;
}

bool RedisConnection::Authenticate(const std::string& user, const std::string& password, std::string& error) {
    // Without credentials nothing is sent, and true here does not show that the server accepts
    // commands.
    if (password.empty() && user.empty()) return true;
    std::vector<std::string> args = {"AUTH"};
    if (!user.empty()) args.push_back(user);
    args.push_back(password);
    std::optional<RedisReply> reply = Command(args);
    if (!reply) {
        error = "the login failed: " + lastError_;
        return false;
    }
    if (reply->isError()) {
        // The message is built from the user name alone, leaving out the server's text and the
        // password.
        error = "the server refused the login" + (user.empty() ? std::string() : " of user " + user);
        return false;
    }
    return true;
}

// {"GET", "k"} becomes *2, $3, GET, $1, k, each followed by CRLF. Lengths count bytes, so an
// argument may itself contain CRLF or zero bytes.
std::string RedisConnection::Encode(const std::vector<std::string>& args) {
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "*" + std::to_string(n).
    std::string out = "*";
    out += std::to_string(args.size());
    out += "\r\n";
    for (const std::string& a : args) {
        out += '$';
        out += std::to_string(a.size());
        out += "\r\n";
        out += a;
        out += "\r\n";
    }
    return out;
}

bool RedisConnection::WriteAll(const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an EPIPE error; otherwise SIGPIPE could
        // end the process.
        ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            // send may take only part of the bytes; the loop goes on from there.
            sent += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The I/O limit starts afresh for each wait, so a slow server that keeps taking data
            // does not time out.
            int ready =
                PollFor(fd_, POLLOUT, ioTimeout_, [this](std::chrono::milliseconds w) { return Limit(w); });
            if (ready == 1) continue;
            lastError_ = ready == 0 ? "timed out sending to the server (it takes nothing in)"
                                    : std::string("cannot send to the server: ") + std::strerror(errno);
            return false;
        }
        lastError_ = std::string("cannot send to the server: ") + std::strerror(errno);
        return false;
    }
    return true;
}

bool RedisConnection::WaitReadable(std::chrono::milliseconds wanted) {
    std::chrono::milliseconds timeout = Limit(wanted);
    int ready = PollFor(fd_, POLLIN, timeout, [this](std::chrono::milliseconds w) { return Limit(w); });
    if (ready == 1) return true;
    // A timeout below `wanted` means the deadline shortened it, and the message then blames the
    // time allowed rather than the server.
    lastError_ =
        ready == 0
            ? (timeout < wanted ? std::string("timed out waiting for the server (the time allowed ran out)")
                                : "timed out waiting for the server (no answer within " +
                                      std::to_string(timeout.count()) + " ms)")
            : std::string("cannot read from the server: ") + std::strerror(errno);
    return false;
}

bool RedisConnection::Send(const std::vector<std::string>& args) {
    if (fd_ < 0) {
        // An earlier reason is kept, since why the connection was lost says more than that it is
        // gone.
        if (lastError_.empty()) lastError_ = "not connected";
        return false;
    }
    if (!WriteAll(Encode(args))) {
        // Part of the command may be out already, and the server would take the next one as its
        // continuation.
        Close();
        return false;
    }
    return true;
}

std::optional<RedisReply> RedisConnection::Receive(std::chrono::milliseconds timeout) {
    if (fd_ < 0) return std::nullopt;
    bool waitedOnce = false;
    for (;;) {
        bool malformed = false;
        // Asked before waiting, because one read may have brought several replies; otherwise this
        // would wait for data it already holds.
        if (std::optional<RedisReply> reply = reader_.Next(malformed)) return reply;
        if (malformed) {
            Fail("the server sent a malformed reply");
            return std::nullopt;
        }
        // The first wait is the caller's; once a reply has started, the rest may take the I/O limit.
        bool started = reader_.pending();
        std::chrono::milliseconds wait = (!started && !waitedOnce) ? timeout : ioTimeout_;
        waitedOnce = true;
        if (!WaitReadable(wait)) {
            if (started) Close(); // a reply cut off midway
            // A timeout before any reply has begun leaves the connection open, so a caller
            // awaiting messages can simply call again.
            return std::nullopt;
        }
        char chunk[65536];
        ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        if (n > 0) {
            reader_.Feed(chunk, static_cast<std::size_t>(n));
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            // Nothing was read after all, so it waits again, from now on under the I/O limit.
            continue;
        } else {
            Fail(n == 0 ? "the server closed the connection"
                        : std::string("cannot read from the server: ") + std::strerror(errno));
            return std::nullopt;
        }
    }
}

std::optional<RedisReply> RedisConnection::Command(const std::vector<std::string>& args) {
    if (!Send(args)) return std::nullopt;
    std::optional<RedisReply> reply = Receive(ioTimeout_);
    // Closed even on a plain timeout: the late reply would otherwise be taken as the answer to the
    // next command.
    if (!reply) Close();
    return reply;
}
