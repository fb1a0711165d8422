/*
 * Stores a player's values in a Redis hash and learns of other writers' changes through publish
 * and subscribe. Reconnect sets up two connections: commands_ for requests with one answer each,
 * and changes_, which is subscribed to the player's channel. Write stores a value and then
 * publishes its key; PollChanges collects such notices and fetches the current values over
 * commands_. ReadAll, Write and PollChanges reconnect by themselves when they find the connection
 * they start with closed.
 */
#include "platform/services/RedisCloudBackend.h"

#include <charconv>

#include <nlohmann/json.hpp>

namespace {
// Applies to each resolved address tried, for each of the two connections.
constexpr std::chrono::milliseconds kConnectTimeout{1500};
// Used only for the answer to SUBSCRIBE; the other commands wait as long as the connection's own
// limit allows.
constexpr std::chrono::milliseconds kReplyTimeout{2000};
} // namespace

std::optional<RedisAddress> RedisAddress::Parse(const std::string& url, std::string& error) {
    const std::string scheme = "redis://";
    // rfind with position 0 can match only at the start, so this is a prefix test.
    if (url.rfind(scheme, 0) != 0) {
        error = "a Redis address starts with redis://";
        return std::nullopt;
    }
    std::string rest = url.substr(scheme.size());
    RedisAddress address;
    // The last '@' ends the credentials and their first ':' ends the user, so a password may
    // contain both: "u:a@b:c@host:7000" gives user "u", password "a@b:c" and host "host".
    if (std::size_t at = rest.rfind('@'); at != std::string::npos) {
        std::string credentials = rest.substr(0, at);
        rest = rest.substr(at + 1);
        std::size_t colon = credentials.find(':');
        if (colon == std::string::npos) {
            error = "the Redis address has a user without a password (user:password@)";
            return std::nullopt;
        }
        address.user = credentials.substr(0, colon);
        address.password = credentials.substr(colon + 1);
    }
    if (!rest.empty() && rest.back() == '/') rest.pop_back();
    // The last ':' is taken because an IPv6 host has colons of its own: "[::1]:7000" splits into
    // "[::1]" and "7000". A colon at position 0 means an empty host.
    std::size_t colon = rest.rfind(':');
    if (colon == std::string::npos || colon == 0) {
        error = "the Redis address needs host:port";
        return std::nullopt;
    }
    address.host = rest.substr(0, colon);
    // The brackets belong to the address syntax only; name resolution wants the bare "::1".
    if (address.host.size() > 2 && address.host.front() == '[' && address.host.back() == ']')
        address.host = address.host.substr(1, address.host.size() - 2);
    std::string port = rest.substr(colon + 1);
    auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), address.port);
    // from_chars stops at the first character that is no digit, so the end check rejects "63x"; an
    // empty port fails through ec.
    if (ec != std::errc() || end != port.data() + port.size() || address.port < 1 || address.port > 65535) {
        error = "the Redis port must be a number from 1 to 65535";
        return std::nullopt;
    }
    return address;
}

RedisCloudBackend::RedisCloudBackend(RedisAddress address, std::string writerId)
    : address_(std::move(address)), writerId_(std::move(writerId)) {
    // The user name also selects the hash and the channel, so two addresses with different users
    // see different values.
    player_ = address_.user.empty() ? "player" : address_.user;
}

std::string RedisCloudBackend::HashKey(const std::string& player) {
    return "soyroad:cloud:" + player;
}

std::string RedisCloudBackend::ChannelName(const std::string& player) {
    return "soyroad:cloud:" + player + ":changes";
}

std::string RedisCloudBackend::EncodeValue(const CloudValue& value) {
    return value.kind == CloudValue::Kind::Long ? "l:" + std::to_string(value.number) : "s:" + value.text;
}

// The first two characters give the kind: "l:42" is the number 42, "s:l:5" the text "l:5" and "s:"
// an empty text. "l:4x" and unknown prefixes give nothing.
std::optional<CloudValue> RedisCloudBackend::DecodeValue(const std::string& field) {
    if (field.rfind("s:", 0) == 0) return CloudValue::String(field.substr(2));
    if (field.rfind("l:", 0) == 0) {
        std::int64_t n = 0;
        const char* begin = field.data() + 2;
        const char* end = field.data() + field.size();
        auto [stop, ec] = std::from_chars(begin, end, n);
        if (ec == std::errc() && stop == end) return CloudValue::Long(n);
    }
    return std::nullopt;
}

std::string RedisCloudBackend::Describe() const {
    return "the Redis server " + address_.host + ":" + std::to_string(address_.port) + " (player " + player_ +
           ")";
}

// Replaces both connections even when only one was lost, since Connect closes what was open. They
// are separate because pushed notices would otherwise mix with command answers.
bool RedisCloudBackend::Reconnect(std::string& error) {
    for (RedisConnection* c : {&commands_, &changes_}) {
        if (!c->Connect(address_.host, address_.port, kConnectTimeout, error)) return false;
        if (!c->Authenticate(address_.user, address_.password, error)) return false;
    }
    std::optional<RedisReply> ping = commands_.Command({"PING"});
    if (!ping || ping->isError()) {
        error = "the server does not answer";
        return false;
    }
    // Login has to come first, because Authenticate expects the next reply to be its own; after
    // this, the connection also receives pushed messages.
    if (!changes_.Send({"SUBSCRIBE", ChannelName(player_)})) {
        error = "cannot listen for changes";
        return false;
    }
    // Takes the confirmation off the stream and shows whether the server accepted the
    // subscription.
    std::optional<RedisReply> subscribed = changes_.Receive(kReplyTimeout);
    if (!subscribed || subscribed->type != RedisReply::Type::Array) {
        error = subscribed && subscribed->isError() ? "the server refused the change channel"
                                                    : "cannot listen for changes";
        return false;
    }
    return true;
}

bool RedisCloudBackend::Open(std::string& error) {
    return Reconnect(error);
}

// A player without stored values gets an empty result, because HGETALL answers a missing hash with
// an empty array. Nothing is returned only when the connection or the command fails.
std::optional<CloudValues> RedisCloudBackend::ReadAll() {
    std::string error;
    if (!commands_.connected() && !Reconnect(error)) return std::nullopt;
    std::optional<RedisReply> reply = commands_.Command({"HGETALL", HashKey(player_)});
    if (!reply || reply->type != RedisReply::Type::Array) return std::nullopt;
    CloudValues values;
    // HGETALL answers with a flat array of key, value, key, value; `i + 1` keeps an odd last
    // element from being read past the end. Values that do not decode are skipped.
    for (std::size_t i = 0; i + 1 < reply->elements.size(); i += 2) {
        if (std::optional<CloudValue> v = DecodeValue(reply->elements[i + 1].text))
            values[reply->elements[i].text] = *v;
    }
    return values;
}

bool RedisCloudBackend::Write(const std::string& key, const CloudValue& value) {
    std::string error;
    if (!commands_.connected() && !Reconnect(error)) return false;
    // Stored before the notice goes out, because a listener fetches the value as soon as it sees
    // the key. HSET answers 1 for a new field and 0 for an overwritten one, so only an error reply
    // counts as failure.
    std::optional<RedisReply> stored = commands_.Command({"HSET", HashKey(player_), key, EncodeValue(value)});
    if (!stored || stored->isError()) return false;
    nlohmann::json notice = {{"writer", writerId_}, {"key", key}};
    std::optional<RedisReply> published = commands_.Command(
        {"PUBLISH", ChannelName(player_), notice.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)});
    // False can also mean that the value was stored but the notice failed; repeating the call
    // stores the same value again.
    return published && !published->isError();
}

CloudValues RedisCloudBackend::PollChanges() {
    CloudValues changes;
    std::string error;
    if (!changes_.connected() && !Reconnect(error)) return changes;
    std::vector<std::string> keys;
    // A zero wait takes what has already arrived and ends the loop when nothing is left.
    while (std::optional<RedisReply> message = changes_.Receive(std::chrono::milliseconds(0))) {
        // A pushed message has three parts: the word "message", the channel and the text. Other
        // replies, such as subscription confirmations, are passed over.
        if (message->type != RedisReply::Type::Array || message->elements.size() != 3 ||
            message->elements[0].text != "message")
            continue;
        nlohmann::json notice = nlohmann::json::parse(message->elements[2].text, nullptr, false);
        if (!notice.is_object() || !notice.contains("key") || !notice["key"].is_string()) continue;
        // The server also delivers this client's own notices, which are no news here.
        if (notice.value("writer", std::string()) == writerId_) continue;
        keys.push_back(notice["key"].get<std::string>());
    }
    for (const std::string& key : keys) {
        // The notice names only the key, so the value is fetched now. Two notices for one key
        // therefore end with one entry holding the value fetched last.
        std::optional<RedisReply> reply = commands_.Command({"HGET", HashKey(player_), key});
        // A field that no longer exists answers Nil and is left out.
        if (!reply || reply->type != RedisReply::Type::Bulk) continue;
        if (std::optional<CloudValue> v = DecodeValue(reply->text)) changes[key] = *v;
    }
    return changes;
}
