#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/RedisReplyReader.h"

namespace {

// Every reply read from `wire` fed in pieces of `piece` bytes.
std::vector<RedisReply> ReadInPieces(const std::string& wire, std::size_t piece, bool& malformed) {
    RedisReplyReader reader;
    std::vector<RedisReply> replies;
    malformed = false;
    for (std::size_t at = 0; at < wire.size() && !malformed; at += piece) {
        reader.Feed(wire.data() + at, std::min(piece, wire.size() - at));
        while (std::optional<RedisReply> reply = reader.Next(malformed))
            replies.push_back(std::move(*reply));
    }
    return replies;
}

bool Same(const RedisReply& a, const RedisReply& b) {
    if (a.type != b.type || a.text != b.text || a.integer != b.integer ||
        a.elements.size() != b.elements.size())
        return false;
    for (std::size_t i = 0; i < a.elements.size(); ++i)
        if (!Same(a.elements[i], b.elements[i])) return false;
    return true;
}

TEST(RedisReplyReaderTest, RepliesSplitAnywhereReadTheSameAsWhole) {
    std::string bigArray = "*3000\r\n";
    for (int i = 0; i < 3000; ++i)
        bigArray += "$" + std::to_string(std::to_string(i).size()) + "\r\n" + std::to_string(i) + "\r\n";
    const std::vector<std::string> replies = {"+OK\r\n",
                                              "-NOPERM no\r\n",
                                              ":-42\r\n",
                                              "$5\r\nab\r\nc\r\n",
                                              "$0\r\n\r\n",
                                              "$-1\r\n",
                                              "*-1\r\n",
                                              "*0\r\n",
                                              "*3\r\n$7\r\nmessage\r\n*2\r\n:1\r\n*0\r\n$2\r\n{}\r\n",
                                              bigArray};
    for (const std::string& wire : replies) {
        std::size_t consumed = 0;
        bool bad = false;
        std::optional<RedisReply> whole = RedisReplyReader::Parse(wire, consumed, bad);
        ASSERT_TRUE(whole) << wire.substr(0, 40);
        for (std::size_t piece : {1, 2, 3, 7, 4096}) {
            SCOPED_TRACE(wire.substr(0, 40) + " in pieces of " + std::to_string(piece));
            bool malformed = false;
            // Twice in a row: the second reply starts where the first ended.
            std::vector<RedisReply> read = ReadInPieces(wire + wire, piece, malformed);
            EXPECT_FALSE(malformed);
            ASSERT_EQ(read.size(), 2u);
            EXPECT_TRUE(Same(read[0], *whole));
            EXPECT_TRUE(Same(read[1], *whole));
        }
    }
}

TEST(RedisReplyReaderTest, BytesThatAreNotTheProtocolAreRefusedAndAPartialReplyWaits) {
    std::string deep;
    for (int i = 0; i < 10; ++i)
        deep += "*1\r\n";
    deep += ":1\r\n";
    for (const std::string& wire :
         {std::string("?x\r\n"), std::string("$-2\r\n"), std::string("*2000000\r\n"),
          std::string("$3\r\nabcXY"), std::string(":12a\r\n"), deep}) {
        SCOPED_TRACE(wire);
        bool malformed = false;
        EXPECT_TRUE(ReadInPieces(wire, 1, malformed).empty());
        EXPECT_TRUE(malformed);
    }
    RedisReplyReader reader;
    bool malformed = false;
    reader.Feed("*2\r\n:1\r\n", 8);
    EXPECT_FALSE(reader.Next(malformed));
    EXPECT_FALSE(malformed);
    EXPECT_TRUE(reader.pending());
}

} // namespace
