#pragma once
// Replies of the Redis protocol (RESP 2) cut out of the bytes of a connection as they arrive. However the
// bytes are split, each is looked at once: a reply of many megabytes arriving in thousands of chunks is
// read in time linear in its size.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One reply of the server.
struct RedisReply {
    enum class Type { Status, Error, Integer, Bulk, Nil, Array };
    Type type = Type::Nil;
    std::string text; // status, error or bulk string
    std::int64_t integer = 0;
    std::vector<RedisReply> elements;

    bool isError() const { return type == Type::Error; }
};

class RedisReplyReader {
public:
    // Adds bytes received.
    void Feed(const char* data, std::size_t size);
    // The next whole reply, once all of it has arrived; nothing while it has not, or when the bytes are
    // not the protocol (then `malformed` is set and the reader must be cleared).
    std::optional<RedisReply> Next(bool& malformed);
    // Whether part of a reply has arrived.
    bool pending() const { return buffer_.size() > start_; }
    // Forgets every byte (a connection closed).
    void Clear();

    // The parse of one reply from the front of `buffer` (nothing when the buffer holds only part of a
    // reply; `consumed` tells how many bytes the reply took).
    static std::optional<RedisReply> Parse(const std::string& buffer, std::size_t& consumed, bool& malformed);

private:
    // Walks the bytes received since the last call; true once a whole reply lies at start_.
    bool Scan(bool& malformed);

    std::string buffer_;
    std::size_t start_ = 0; // where the next reply starts
    std::size_t scan_ = 0;  // how far the reply at start_ has been walked
    // Elements still expected by each array the walk is inside, outermost first.
    std::vector<std::int64_t> open_;
};
