/*
 * Turns a byte stream, arriving in arbitrary pieces, into replies. Feed appends to buffer_; Next
 * lets Scan step over the new bytes and runs ParseAt only once a whole reply is there, so a large
 * array is not rebuilt after each chunk. Between calls start_ marks the first unread reply, scan_
 * how far Scan has come, and open_ how many elements each unfinished array still lacks. Parse does
 * the same job on a caller's buffer without that state. Scan and ParseAt must keep the same
 * limits.
 */
#include "platform/services/RedisReplyReader.h"

namespace {
// Checked against the announced length, so an oversized string is refused before its bytes are
// collected.
constexpr std::size_t kMaxBulk = 64 * 1024 * 1024;

// The line that starts at `pos` up to CRLF; false when the CRLF has not arrived yet.
bool ReadLine(const std::string& b, std::size_t pos, std::string& line, std::size_t& next) {
    std::size_t end = b.find("\r\n", pos);
    if (end == std::string::npos) return false;
    line = b.substr(pos, end - pos);
    next = end + 2;
    return true;
}

// Takes digits with an optional leading minus: "-1" gives -1, while "", "-" and "1x" are refused.
// `out` is written only on success.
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
    // False with `malformed` unset means that more bytes are needed; `next` counts only on true.
    if (pos >= b.size()) return false;
    // Bounds the recursion. The outermost reply has depth 0, so a value may sit inside eight
    // arrays but not nine; Scan draws the same line with the size of open_.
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
        // A length of -1 is nil, while 0 goes on and gives an empty string.
        if (length == -1) {
            out.type = RedisReply::Type::Nil;
            next = after;
            return true;
        }
        std::size_t n = static_cast<std::size_t>(length);
        // For "$3\r\nfoo\r\n" `after` is 4, so 4 + 3 + 2 = 9 bytes are needed. The payload is
        // taken by length and may contain CRLF itself.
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
        // As with strings, -1 is nil and 0 an empty array.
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
            // Each element starts where the one before it ended. If one is incomplete, the whole
            // array is given up and the elements parsed so far are lost.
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

void RedisReplyReader::Clear() {
    buffer_.clear();
    // scan_ and open_ describe positions in the buffer, so they have to be reset with it.
    start_ = scan_ = 0;
    open_.clear();
}

void RedisReplyReader::Feed(const char* data, std::size_t size) {
    buffer_.append(data, size);
}

std::optional<RedisReply> RedisReplyReader::Parse(const std::string& buffer, std::size_t& consumed,
                                                  bool& malformed) {
    malformed = false;
    RedisReply reply;
    std::size_t next = 0;
    // On failure `consumed` is left alone, and `malformed` tells bad input from a reply that is
    // still incomplete.
    if (!ParseAt(buffer, 0, reply, next, malformed, 0)) return std::nullopt;
    consumed = next;
    return reply;
}

std::optional<RedisReply> RedisReplyReader::Next(bool& malformed) {
    if (!Scan(malformed)) return std::nullopt;
    RedisReply reply;
    std::size_t next = 0;
    // Scan has seen a whole reply, so a failure here cannot mean missing bytes. It is content Scan
    // does not check, such as ":abc" or a string without its closing CRLF.
    if (!ParseAt(buffer_, start_, reply, next, malformed, 0) || malformed) {
        malformed = true;
        return std::nullopt;
    }
    start_ = scan_ = next;
    // With everything read, clearing moves no bytes.
    if (start_ == buffer_.size()) {
        buffer_.clear();
        start_ = scan_ = 0;
    } else if (start_ > (1u << 20)) {
        // Replies read so far are let go of now and then, not after each one (that would copy the rest).
        buffer_.erase(0, start_);
        start_ = scan_ = 0;
    }
    return reply;
}

bool RedisReplyReader::Scan(bool& malformed) {
    malformed = false;
    // Goes on from where the last call stopped. For "*2\r\n:1\r\n:2\r\n" open_ becomes {2}, drops
    // to 1 and then 0, and the scan ends with scan_ at 12.
    while (scan_ < buffer_.size()) {
        if (open_.size() > 8) {
            malformed = true;
            return false;
        }
        std::size_t end = buffer_.find("\r\n", scan_ + 1);
        if (end == std::string::npos) return false;
        char kind = buffer_[scan_];
        std::size_t after = end + 2;
        std::int64_t n = 0;
        bool done = true;
        switch (kind) {
        case '+':
        case '-':
        case ':':
            break;
        case '$':
            if (!ParseInteger(buffer_.substr(scan_ + 1, end - scan_ - 1), n) || n < -1 ||
                n > static_cast<std::int64_t>(kMaxBulk)) {
                malformed = true;
                return false;
            }
            if (n >= 0) {
                // scan_ still points at the string's header, so the next call rereads that short
                // line and not the payload.
                if (buffer_.size() < after + static_cast<std::size_t>(n) + 2) return false;
                after += static_cast<std::size_t>(n) + 2;
            }
            break;
        case '*':
            if (!ParseInteger(buffer_.substr(scan_ + 1, end - scan_ - 1), n) || n < -1 || n > 1'000'000) {
                malformed = true;
                return false;
            }
            // An array of 0 or -1 has no elements to wait for and counts as complete at once.
            if (n > 0) {
                open_.push_back(n);
                done = false;
            }
            break;
        default:
            malformed = true;
            return false;
        }
        scan_ = after;
        // An array just opened completes nothing yet; its first element comes next.
        if (!done) continue;
        // An element is whole: so is every array it completes.
        while (!open_.empty() && --open_.back() == 0)
            open_.pop_back();
        // scan_ now stands at the end of the reply, and Next moves start_ there before scanning
        // again.
        if (open_.empty()) return true;
    }
    return false;
}
