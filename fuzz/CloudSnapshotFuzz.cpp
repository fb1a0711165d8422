// Feeds arbitrary bytes to everything that reads a cloud save: the directory store's file, the car list,
// the Redis replies and values, and the cloud address of the settings. Each may refuse its input; none may
// crash.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "platform/services/DirectoryCloudBackend.h"
#include "platform/services/RedisCloudBackend.h"
#include "platform/services/RedisConnection.h"
#include "platform/services/RedisReplyReader.h"
#include "platform/storage/JsonStringArray.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    (void)DirectoryCloudBackend::Decode(text);
    try {
        (void)JsonStringArray::Read(text);
    } catch (const std::exception&) {
    }
    std::size_t consumed = 0;
    bool malformed = false;
    (void)RedisConnection::Parse(text, consumed, malformed);
    (void)RedisCloudBackend::DecodeValue(text);
    (void)RedisCloudBackend::NoticeKeys(text, "self");
    // The same bytes as they would arrive from a socket, in pieces.
    RedisReplyReader reader;
    bool refused = false;
    for (std::size_t at = 0; at < text.size() && !refused; at += 3) {
        reader.Feed(text.data() + at, std::min<std::size_t>(3, text.size() - at));
        while (reader.Next(refused)) {
        }
    }
    std::string error;
    (void)RedisAddress::Parse(text, error);
    return 0;
}
