/*
 * Keeps a player's values in one Redis hash and learns of other devices' writes through a channel.
 * Commands go through client_, while changes_ is a second connection used for listening, and both
 * are given the same deadline. Open comes first: it connects, moves an old hash and subscribes. A
 * write stores its values, copies them into known_ and then announces the key names without the
 * values; PollChanges on another device collects those names and reads the values from the hash.
 * known_ also shows what changed while the channel was down.
 */
#include "platform/services/RedisCloudBackend.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"

namespace {
// How long Subscribe waits for the server to confirm the channel.
constexpr std::chrono::milliseconds kReplyTimeout{2000};
// A read rides out a failover of this long; a write is tried again by the cloud service until it lands.
constexpr std::chrono::milliseconds kReadPatience{10000};
constexpr std::chrono::milliseconds kWritePatience{1000};

// "host:port" (or "[v6]:port") into a node; false with `error` when it is not one.
bool ParseNode(const std::string& text, RedisClusterClient::Node& node, std::string& error) {
    // The last colon splits off the port, so an IPv6 host keeps its own colons: "[::1]:6379" gives
    // host "::1" and port 6379.
    std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) {
        error = "the Redis address needs host:port";
        return false;
    }
    node.host = text.substr(0, colon);
    if (node.host.size() > 2 && node.host.front() == '[' && node.host.back() == ']')
        node.host = node.host.substr(1, node.host.size() - 2);
    std::string port = text.substr(colon + 1);
    auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), node.port);
    // The number must use up the whole text, so "6379x" fails, as does an empty port; the range
    // check turns away 0 and 70000.
    if (ec != std::errc() || end != port.data() + port.size() || node.port < 1 || node.port > 65535) {
        error = "the Redis port must be a number from 1 to 65535";
        return false;
    }
    return true;
}
} // namespace

std::optional<RedisAddress> RedisAddress::Parse(const std::string& url, std::string& error) {
    RedisAddress address;
    std::string rest;
    if (url.rfind("redis://", 0) == 0) {
        rest = url.substr(8);
    } else if (url.rfind("redis+cluster://", 0) == 0) {
        rest = url.substr(16);
        address.cluster = true;
    } else {
        error = "a Redis address starts with redis:// or redis+cluster://";
        return std::nullopt;
    }
    // The last @ ends the credentials and the first colon in them ends the user, so a password may
    // hold both characters: "ann:p@s:s@db:6379" gives user "ann", password "p@s:s" and host "db".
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
    // Each round takes the text up to the next comma. One bad entry fails the whole address, and
    // so does the empty entry after a trailing comma.
    for (std::size_t from = 0;;) {
        std::size_t comma = rest.find(',', from);
        RedisClusterClient::Node node;
        if (!ParseNode(rest.substr(from, comma == std::string::npos ? std::string::npos : comma - from), node,
                       error))
            return std::nullopt;
        address.nodes.push_back(node);
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    address.host = address.nodes.front().host;
    address.port = address.nodes.front().port;
    return address;
}

// client_ is built from the member address_, since the parameter has been moved from by then; this
// relies on address_ being declared before client_. An address filled in without a node list falls
// back to its host and port.
RedisCloudBackend::RedisCloudBackend(RedisAddress address, std::string writerId)
    : address_(std::move(address)), writerId_(std::move(writerId)),
      client_(address_.nodes.empty() ? std::vector<RedisClusterClient::Node>{{address_.host, address_.port}}
                                     : address_.nodes,
              address_.user, address_.password, address_.cluster) {
    player_ = address_.user.empty() ? "player" : address_.user;
    client_.SetDeadline(&deadline_);
    changes_.SetDeadline(&deadline_);
}

// Redis Cluster hashes just the part between the braces when there is one. For player "ann" both
// "soyroad:cloud:{ann}" and "soyroad:cloud:{ann}:changes" hash "ann", so one node serves the two.
std::string RedisCloudBackend::HashKey(const std::string& player) {
    return "soyroad:cloud:{" + player + "}";
}

std::string RedisCloudBackend::ChannelName(const std::string& player) {
    return HashKey(player) + ":changes";
}

// Without braces the whole name is hashed, so this key may sit in another slot, and on another
// node, than the current one.
std::string RedisCloudBackend::LegacyHashKey(const std::string& player) {
    return "soyroad:cloud:" + player;
}

// "~" opens a key, "&" a channel and "+" a command. A command newly sent by this class has to be
// listed here as well, or the server refuses it to users set up with these rules.
std::vector<std::string> RedisCloudBackend::AclRules(const std::string& player) {
    return {"~" + HashKey(player),
            "~" + LegacyHashKey(player),
            "&" + ChannelName(player),
            "+ping",
            "+hget",
            "+hmget",
            "+hgetall",
            "+hset",
            "+hsetnx",
            "+del",
            "+publish",
            "+subscribe",
            "+unsubscribe",
            "+spublish",
            "+ssubscribe",
            "+sunsubscribe",
            "+cluster|slots",
            "+asking",
            "+wait"};
}

// The prefix keeps the kind apart from the content: the number 42 becomes "l:42", while the text
// "l:42" becomes "s:l:42" and is read back as text.
std::string RedisCloudBackend::EncodeValue(const CloudValue& value) {
    return value.kind == CloudValue::Kind::Long ? "l:" + std::to_string(value.number) : "s:" + value.text;
}

std::optional<CloudValue> RedisCloudBackend::DecodeValue(const std::string& field) {
    if (field.rfind("s:", 0) == 0) return CloudValue::String(field.substr(2));
    if (field.rfind("l:", 0) == 0) {
        std::int64_t n = 0;
        const char* begin = field.data() + 2;
        const char* end = field.data() + field.size();
        auto [stop, ec] = std::from_chars(begin, end, n);
        // The number must reach the end of the field, so "l:12x" or a number too large for 64 bits
        // yields nothing rather than a partial value.
        if (ec == std::errc() && stop == end) return CloudValue::Long(n);
    }
    return std::nullopt;
}

std::vector<std::string> RedisCloudBackend::NoticeKeys(const std::string& payload, const std::string& self) {
    std::vector<std::string> keys;
    // Parsed without exceptions: broken JSON gives a discarded value, which is not an object and
    // so names no keys.
    nlohmann::json notice = nlohmann::json::parse(payload, nullptr, false);
    if (!notice.is_object()) return keys;
    auto writer = notice.find("writer");
    // The server delivers a device's announcements to its own subscription too; dropping them here
    // saves reading back what it just wrote. An announcement without a writer is still used.
    if (writer != notice.end() && writer->is_string() && writer->get<std::string>() == self) return keys;
    // An announcement may also name a single "key" instead of a list; it is looked at when there
    // is no "keys" array.
    if (auto list = notice.find("keys"); list != notice.end() && list->is_array()) {
        for (const nlohmann::json& key : *list)
            if (key.is_string()) keys.push_back(key.get<std::string>());
    } else if (auto key = notice.find("key"); key != notice.end() && key->is_string()) {
        keys.push_back(key->get<std::string>());
    }
    return keys;
}

std::string RedisCloudBackend::Describe() const {
    std::string where = address_.host + ":" + std::to_string(address_.port);
    if (address_.nodes.size() > 1) where += " (and " + std::to_string(address_.nodes.size() - 1) + " more)";
    bool cluster = address_.cluster || client_.clusterMode();
    return std::string(cluster ? "the Redis cluster at " : "the Redis server ") + where + " (player " +
           player_ + ")";
}

void RedisCloudBackend::SetDeadline(std::chrono::steady_clock::time_point limit) {
    // Kept as a tick count in the atomic that both connections point to, so a new limit needs no
    // further call to either.
    deadline_.store(limit.time_since_epoch().count());
}

bool RedisCloudBackend::Subscribe(std::string& error) {
    const std::string channel = ChannelName(player_);
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Looked up afresh in each round, so that after a MOVED answer the refreshed slot map
        // picks the node. A sharded channel can be subscribed to just where its slot is served.
        RedisClusterClient::Node node = client_.NodeFor(channel);
        if (!client_.ConnectTo(node, changes_, error)) return false;
        if (!changes_.Send({client_.clusterMode() ? "SSUBSCRIBE" : "SUBSCRIBE", channel})) {
            error = "cannot listen for changes: " + changes_.lastError();
            return false;
        }
        std::optional<RedisReply> subscribed = changes_.Receive(kReplyTimeout);
        if (subscribed && subscribed->type == RedisReply::Type::Array) return true;
        if (subscribed && subscribed->isError() && subscribed->text.rfind("MOVED ", 0) == 0) {
            // The slot has moved since the map was learnt.
            changes_.Close();
            client_.RefreshSlots();
            continue;
        }
        error = subscribed && subscribed->isError() ? "the server refused the change channel"
                                                    : "cannot listen for changes: " + changes_.lastError();
        changes_.Close();
        return false;
    }
    error = "the change channel keeps moving";
    return false;
}

CloudValues RedisCloudBackend::Decode(const RedisReply& hgetall) const {
    CloudValues values;
    // HGETALL answers with a flat list of field, value, field, value; the bound ignores a last
    // field without a value. Values that DecodeValue does not understand are left out.
    for (std::size_t i = 0; i + 1 < hgetall.elements.size(); i += 2)
        if (std::optional<CloudValue> v = DecodeValue(hgetall.elements[i + 1].text))
            values[hgetall.elements[i].text] = *v;
    return values;
}

void RedisCloudBackend::MoveLegacyHash() {
    // Saves made before the cluster keys live under a name without the braces. They move once, on the
    // first connect of any of the player's devices; a value already under the new name is never replaced.
    const std::string legacy = LegacyHashKey(player_), current = HashKey(player_);
    std::optional<RedisReply> old = client_.Command(legacy, {"HGETALL", legacy}, kWritePatience);
    if (!old || old->type != RedisReply::Type::Array || old->elements.empty())
        return; // none, or not ours to read
    // The two hashes may lie in different slots, where one command cannot touch both, so the
    // values are copied field by field. HSETNX answers without an error when the field already
    // exists, and the loop goes on.
    for (std::size_t i = 0; i + 1 < old->elements.size(); i += 2) {
        std::optional<RedisReply> set = client_.Command(
            current, {"HSETNX", current, old->elements[i].text, old->elements[i + 1].text}, kWritePatience);
        // Giving up here leaves the old hash whole, because DEL comes after the loop. The next
        // Open goes through it again, passing over the fields already copied.
        if (!set || set->isError()) {
            Debug::LogWarning("Cloud save: could not move the values of " + legacy + " to " + current + ": " +
                              (set ? set->text : client_.lastError()));
            return;
        }
    }
    std::optional<RedisReply> removed = client_.Command(legacy, {"DEL", legacy}, kWritePatience);
    Debug::Log("Cloud save: moved " + std::to_string(old->elements.size() / 2) + " values from " + legacy +
               " to " + current +
               (removed && !removed->isError() ? "" : " (the old hash could not be removed)"));
}

bool RedisCloudBackend::Open(std::string& error) {
    if (!client_.Open(error)) return false;
    // Runs before KeepOnly, since the old hash may be served by another node. A move that fails
    // does not make Open fail.
    MoveLegacyHash();
    // The node that told the slot map is not needed any more unless it serves the player.
    client_.KeepOnly(client_.NodeFor(HashKey(player_)));
    return !listening_ || Subscribe(error);
}

std::optional<CloudValues> RedisCloudBackend::ReadAll() {
    const std::string hash = HashKey(player_);
    std::optional<RedisReply> reply = client_.Command(hash, {"HGETALL", hash}, kReadPatience);
    if (!reply || reply->type != RedisReply::Type::Array) {
        lastError_ = reply ? reply->text : client_.lastError();
        return std::nullopt;
    }
    // Replaces the known values altogether, so a later resync compares against this reading.
    known_ = Decode(*reply);
    return known_;
}

bool RedisCloudBackend::Write(const std::string& key, const CloudValue& value) {
    return WriteValues({{key, value}});
}

bool RedisCloudBackend::WriteValues(const CloudValues& values) {
    if (values.empty()) return true;
    const std::string hash = HashKey(player_);
    std::vector<std::string> args = {"HSET", hash};
    nlohmann::json keys = nlohmann::json::array();
    for (const auto& [key, value] : values) {
        args.push_back(key);
        args.push_back(EncodeValue(value));
        keys.push_back(key);
    }
    // lastReplicated_ is filled in here but not tested below: a write that reached no replica is
    // told through lastWriteReplicated, not through the return value.
    std::optional<RedisReply> stored =
        client_.CommandReplicated(hash, args, kWritePatience, replicaWait_, lastReplicated_);
    if (!stored || stored->isError()) {
        lastError_ = stored ? stored->text : client_.lastError();
        return false;
    }
    // Noted as soon as the values are stored, even if the announcement fails, so a later resync
    // does not report this device's own write as a change.
    for (const auto& [key, value] : values)
        known_[key] = value;
    // Names the keys only; a listener reads the values from the hash, so it gets the newest ones
    // even when announcements pile up.
    nlohmann::json notice = {{"writer", writerId_}, {"keys", keys}};
    const std::string channel = ChannelName(player_);
    // The replace handler puts a substitute for invalid UTF-8 in a key, where the default one
    // would throw.
    std::optional<RedisReply> published =
        client_.Command(channel,
                        {client_.clusterMode() ? "SPUBLISH" : "PUBLISH", channel,
                         notice.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)},
                        kWritePatience);
    // False here although the values are stored. Trying again repeats the HSET with the same
    // values, which does no harm, and announces them once more.
    if (!published || published->isError()) {
        lastError_ = "stored, but the other devices could not be told: " +
                     (published ? published->text : client_.lastError());
        return false;
    }
    return true;
}

CloudValues RedisCloudBackend::PollChanges() {
    CloudValues changes;
    const std::string hash = HashKey(player_);
    if (!listening_) return changes;
    if (!changes_.connected()) {
        // The channel's node went away (a failover, a moved slot): listen again on the node that serves
        // the player now, and catch up with what was announced meanwhile.
        std::string error;
        client_.RefreshSlots();
        // When this fails, the poll ends without changes and the next one tries again, as the
        // connection is still down.
        if (!Subscribe(error)) return changes;
        resync_ = true;
    }
    std::vector<std::string> keys;
    // A zero timeout takes what has already arrived without holding up the caller. Other messages,
    // such as a subscription's confirmation, are passed over.
    while (std::optional<RedisReply> message = changes_.Receive(std::chrono::milliseconds(0))) {
        if (message->type != RedisReply::Type::Array || message->elements.empty()) continue;
        const std::string& kind = message->elements[0].text;
        if ((kind == "message" || kind == "smessage") && message->elements.size() == 3) {
            // Each key is kept once: announcements of ["a","b"] and then ["b"] lead to one HMGET
            // for a and b.
            for (std::string& key : NoticeKeys(message->elements[2].text, writerId_))
                if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(std::move(key));
        } else if (kind == "sunsubscribe") {
            // The cluster moved the channel's slot elsewhere.
            changes_.Close();
            // The next poll finds the connection closed and subscribes again. Keys collected
            // before this message are still read below.
            resync_ = true;
            break;
        }
    }
    // Comes after the new subscription, so a write made between the two is either in this reading
    // or announced on the channel. The flag stays set when the reading fails, and a later poll
    // repeats it.
    if (resync_) {
        std::optional<RedisReply> all = client_.Command(hash, {"HGETALL", hash}, kWritePatience);
        if (all && all->type == RedisReply::Type::Array) {
            resync_ = false;
            for (const auto& [key, value] : Decode(*all)) {
                auto seen = known_.find(key);
                // Only new or different values are reported: with a=1 and b=2 known, a reading of
                // a=1 and b=3 reports b. Fields gone from the hash are not reported.
                if (seen == known_.end() || !(seen->second == value)) changes[key] = value;
                known_[key] = value;
            }
        }
    }
    if (keys.empty()) return changes;
    std::vector<std::string> args = {"HMGET", hash};
    args.insert(args.end(), keys.begin(), keys.end());
    std::optional<RedisReply> reply = client_.Command(hash, args, kWritePatience);
    // HMGET answers with one element per requested field, in the same order, so the sizes must
    // match before elements are paired with keys by index.
    if (!reply || reply->type != RedisReply::Type::Array || reply->elements.size() != keys.size())
        return changes;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // A field that is not in the hash comes back as a null rather than a bulk string and is
        // skipped.
        if (reply->elements[i].type != RedisReply::Type::Bulk) continue;
        if (std::optional<CloudValue> v = DecodeValue(reply->elements[i].text)) {
            changes[keys[i]] = *v;
            known_[keys[i]] = *v;
        }
    }
    return changes;
}
