#include "platform/services/RedisConnection.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
constexpr std::size_t kMaxBulk = 64 * 1024 * 1024;

// The line that starts at `pos` up to CRLF; false when the CRLF has not arrived yet.
bool ReadLine(const std::string& b, std::size_t pos, std::string& line, std::size_t& next) {
    std::size_t end = b.find("\r\n", pos);
    if (end == std::string::npos) return false;
    line = b.substr(pos, end - pos);
    next = end + 2;
    return true;
}

bool ParseInteger(const std::string& s, std::int64_t& out) {
    if (s.empty() || s.size() > 20) return false;
    std::size_t i = 0;
    bool negative = false;
    if (s[0] == '-') {
        negative = true;
        i = 1;
        if (s.size() == 1) return false;
    }
    std::int64_t v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    out = negative ? -v : v;
    return true;
}

// Parses one reply starting at `pos`. Returns false when incomplete; sets malformed on a protocol error.
bool ParseAt(const std::string& b, std::size_t pos, RedisReply& out, std::size_t& next, bool& malformed,
             int depth) {
    if (pos >= b.size()) return false;
    if (depth > 8) {
        malformed = true;
        return false;
    }
    char kind = b[pos];
    std::string line;
    std::size_t after = 0;
    if (!ReadLine(b, pos + 1, line, after)) return false;
    switch (kind) {
    case '+':
        out.type = RedisReply::Type::Status;
        out.text = line;
        next = after;
        return true;
    case '-':
        out.type = RedisReply::Type::Error;
        out.text = line;
        next = after;
        return true;
    case ':':
        out.type = RedisReply::Type::Integer;
        if (!ParseInteger(line, out.integer)) malformed = true;
        next = after;
        return !malformed;
    case '$': {
        std::int64_t length = 0;
        if (!ParseInteger(line, length) || length < -1 || length > static_cast<std::int64_t>(kMaxBulk)) {
            malformed = true;
            return false;
        }
        if (length == -1) {
            out.type = RedisReply::Type::Nil;
            next = after;
            return true;
        }
        std::size_t n = static_cast<std::size_t>(length);
        if (b.size() < after + n + 2) return false;
        if (b.compare(after + n, 2, "\r\n") != 0) {
            malformed = true;
            return false;
        }
        out.type = RedisReply::Type::Bulk;
        out.text = b.substr(after, n);
        next = after + n + 2;
        return true;
    }
    case '*': {
        std::int64_t count = 0;
        if (!ParseInteger(line, count) || count < -1 || count > 1'000'000) {
            malformed = true;
            return false;
        }
        if (count == -1) {
            out.type = RedisReply::Type::Nil;
            next = after;
            return true;
        }
        out.type = RedisReply::Type::Array;
        out.elements.clear();
        std::size_t cursor = after;
        for (std::int64_t i = 0; i < count; ++i) {
            RedisReply element;
            std::size_t elementEnd = 0;
            if (!ParseAt(b, cursor, element, elementEnd, malformed, depth + 1)) return false;
            out.elements.push_back(std::move(element));
            cursor = elementEnd;
        }
        next = cursor;
        return true;
    }
    default:
        malformed = true;
        return false;
    }
}
} // namespace

RedisConnection::~RedisConnection() {
    Close();
}

void RedisConnection::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    buffer_.clear();
}

bool RedisConnection::Connect(const std::string& host, int port, std::chrono::milliseconds timeout,
                              std::string& error) {
    Close();
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    std::string service = std::to_string(port);
    if (int rc = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found); rc != 0) {
        error = "cannot resolve " + host + ": " + ::gai_strerror(rc);
        return false;
    }
    error = "cannot connect to " + host + ":" + service;
    for (addrinfo* a = found; a; a = a->ai_next) {
        int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (fd < 0) continue;
        int rc = ::connect(fd, a->ai_addr, a->ai_addrlen);
        if (rc != 0 && errno == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            rc = ::poll(&p, 1, static_cast<int>(timeout.count())) == 1 ? 0 : -1;
            int soError = 0;
            socklen_t len = sizeof soError;
            if (rc == 0 && (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &len) != 0 || soError != 0))
                rc = -1;
        }
        if (rc == 0) {
            int one = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            fd_ = fd;
            break;
        }
        ::close(fd);
    }
    ::freeaddrinfo(found);
    if (fd_ < 0) return false;
    error.clear();
    return true;
}

bool RedisConnection::Authenticate(const std::string& user, const std::string& password, std::string& error) {
    if (password.empty() && user.empty()) return true;
    std::vector<std::string> args = {"AUTH"};
    if (!user.empty()) args.push_back(user);
    args.push_back(password);
    std::optional<RedisReply> reply = Command(args);
    if (!reply) {
        error = "the connection closed during the login";
        return false;
    }
    if (reply->isError()) {
        error = "the server refused the login" + (user.empty() ? std::string() : " of user " + user);
        return false;
    }
    return true;
}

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

std::optional<RedisReply> RedisConnection::Parse(const std::string& buffer, std::size_t& consumed,
                                                 bool& malformed) {
    malformed = false;
    RedisReply reply;
    std::size_t next = 0;
    if (!ParseAt(buffer, 0, reply, next, malformed, 0)) return std::nullopt;
    consumed = next;
    return reply;
}

bool RedisConnection::WriteAll(const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{fd_, POLLOUT, 0};
            if (::poll(&p, 1, static_cast<int>(ioTimeout_.count())) == 1) continue;
        }
        if (n < 0 && errno == EINTR) continue;
        return false;
    }
    return true;
}

bool RedisConnection::WaitReadable(std::chrono::milliseconds timeout) {
    pollfd p{fd_, POLLIN, 0};
    int rc;
    do {
        rc = ::poll(&p, 1, static_cast<int>(timeout.count()));
    } while (rc < 0 && errno == EINTR);
    return rc == 1;
}

bool RedisConnection::Send(const std::vector<std::string>& args) {
    if (fd_ < 0) return false;
    if (!WriteAll(Encode(args))) {
        Close();
        return false;
    }
    return true;
}

std::optional<RedisReply> RedisConnection::Receive(std::chrono::milliseconds timeout) {
    if (fd_ < 0) return std::nullopt;
    bool waitedOnce = false;
    for (;;) {
        std::size_t consumed = 0;
        bool malformed = false;
        if (std::optional<RedisReply> reply = Parse(buffer_, consumed, malformed)) {
            buffer_.erase(0, consumed);
            return reply;
        }
        if (malformed) {
            Close();
            return std::nullopt;
        }
        // The first wait is the caller's; once a reply has started, the rest may take the I/O limit.
        std::chrono::milliseconds wait = (buffer_.empty() && !waitedOnce) ? timeout : ioTimeout_;
        waitedOnce = true;
        if (!WaitReadable(wait)) {
            if (!buffer_.empty()) Close(); // a reply cut off midway
            return std::nullopt;
        }
        char chunk[16384];
        ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        if (n > 0) {
            buffer_.append(chunk, static_cast<std::size_t>(n));
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            continue;
        } else {
            Close();
            return std::nullopt;
        }
    }
}

std::optional<RedisReply> RedisConnection::Command(const std::vector<std::string>& args) {
    if (!Send(args)) return std::nullopt;
    std::optional<RedisReply> reply = Receive(ioTimeout_);
    if (!reply) Close();
    return reply;
}
