/*
 * Sends each command to the node that owns its key's hash slot and keeps that routing map up to
 * date. Open fills nodes_, replicas_ and slots_, which share one index: slots_ holds positions in
 * nodes_, and replicas_ runs parallel to it. CommandReplicated looks up the slot, takes a cached
 * connection keyed by host and port, sends, and sorts the outcome into a result, a redirect or a
 * retry after a pause. Redirects and retries refresh the map through RefreshSlots. Open comes
 * first: while nodes_ is empty, a command returns nothing and NodeFor throws.
 */
#include "platform/services/RedisClusterClient.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <thread>

namespace {
constexpr std::chrono::milliseconds kConnectTimeout{1500};
constexpr std::chrono::milliseconds kFirstPause{50};
constexpr std::chrono::milliseconds kLongestPause{500};
// Counts over one whole command, not per pause: 16 redirects are followed and the next one gives
// up, so two nodes pointing at each other cannot keep a caller looping.
constexpr int kMaxRedirects = 16;

std::uint16_t Crc16(const char* data, std::size_t length) {
    // CRC16-CCITT (XMODEM), the checksum the cluster uses for its slots.
    std::uint16_t crc = 0;
    for (std::size_t i = 0; i < length; ++i) {
        // The byte enters at the top of the register because the polynomial is applied from the
        // highest bit down.
        crc ^= static_cast<std::uint16_t>(static_cast<unsigned char>(data[i]) << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? static_cast<std::uint16_t>((crc << 1) ^ 0x1021)
                                 : static_cast<std::uint16_t>(crc << 1);
    }
    return crc;
}

bool StartsWith(const std::string& text, const char* prefix) {
    // Searching backwards from position 0 can match only at position 0, so this tests the prefix
    // without scanning the rest of the text.
    return text.rfind(prefix, 0) == 0;
}

// "MOVED 3999 127.0.0.1:6381" or "ASK ..." into its slot and node.
bool ParseRedirect(const std::string& error, int& slot, RedisClusterClient::Node& node) {
    std::size_t space1 = error.find(' ');
    std::size_t space2 = space1 == std::string::npos ? space1 : error.find(' ', space1 + 1);
    if (space2 == std::string::npos) return false;
    std::string slotText = error.substr(space1 + 1, space2 - space1 - 1);
    std::string where = error.substr(space2 + 1);
    // The last colon splits host from port, so an IPv6 host keeps its own colons: "::1:6381" gives
    // "::1" and 6381.
    std::size_t colon = where.rfind(':');
    if (colon == std::string::npos) return false;
    auto [e1, c1] = std::from_chars(slotText.data(), slotText.data() + slotText.size(), slot);
    std::string port = where.substr(colon + 1);
    auto [e2, c2] = std::from_chars(port.data(), port.data() + port.size(), node.port);
    // slot indexes slots_ in the caller, hence the range check. slot and node.port may already
    // have been written when this returns false, so they count only on true.
    if (c1 != std::errc() || c2 != std::errc() || slot < 0 || slot >= 16384) return false;
    node.host = where.substr(0, colon);
    return true;
}

// Errors a cluster gives while it settles a failover or a move: the command may succeed soon.
bool IsPassing(const std::string& error) {
    // READONLY comes from a node that is now a replica. Trying again helps because
    // CommandReplicated refreshes the slot map before the next try.
    return StartsWith(error, "CLUSTERDOWN") || StartsWith(error, "TRYAGAIN") ||
           StartsWith(error, "LOADING") || StartsWith(error, "MASTERDOWN") || StartsWith(error, "READONLY");
}
} // namespace

// cluster_ may turn true later, when a server shows its slots or redirects. forcedCluster_ keeps
// what the caller asked for, and Open uses it to decide whether a missing slot map is an error.
RedisClusterClient::RedisClusterClient(std::vector<Node> seeds, std::string user, std::string password,
                                       bool cluster)
    : seeds_(std::move(seeds)), user_(std::move(user)), password_(std::move(password)), cluster_(cluster),
      forcedCluster_(cluster) {}

int RedisClusterClient::Slot(const std::string& key) {
    std::size_t open = key.find('{');
    // "{user1}.name" and "{user1}.mail" both hash just "user1" and so share a slot. "{}x" and
    // "a{b" are hashed whole, since no closed pair with content follows the first brace. Masking
    // with 16383 equals modulo 16384, a power of two.
    if (open != std::string::npos) {
        std::size_t close = key.find('}', open + 1);
        if (close != std::string::npos && close > open + 1)
            return Crc16(key.data() + open + 1, close - open - 1) & 16383;
    }
    return Crc16(key.data(), key.size()) & 16383;
}

void RedisClusterClient::SetDeadline(const std::atomic<RedisConnection::Clock::rep>* limit) {
    // The pointer is kept, not the value, so the atomic must outlive this client and its
    // connections. Connections opened later receive it in ConnectTo.
    deadline_ = limit;
    for (auto& [name, connection] : connections_)
        connection->SetDeadline(limit);
}

bool RedisClusterClient::PastDeadline() const {
    // The atomic holds steady-clock ticks since that clock's epoch. It is loaded on each call, so
    // a change by another thread counts at once.
    return deadline_ &&
           RedisConnection::Clock::now() >=
               RedisConnection::Clock::time_point(RedisConnection::Clock::duration(deadline_->load()));
}

bool RedisClusterClient::ConnectTo(const Node& node, RedisConnection& connection, std::string& error) const {
    // Set before Connect so that the deadline also limits connecting and signing in.
    connection.SetDeadline(deadline_);
    if (!connection.Connect(node.host, node.port, kConnectTimeout, error)) return false;
    if (!connection.Authenticate(user_, password_, error)) {
        // Closed so that connected() does not hold for a connection that failed to sign in;
        // ConnectionTo reuses a connection on that test alone.
        connection.Close();
        return false;
    }
    return true;
}

// Finds the node or appends it, growing replicas_ in the same step to keep the two parallel.
// Entries are not removed one by one, so the indexes in slots_ stay valid until Open rebuilds
// everything.
int RedisClusterClient::NodeIndex(const Node& node) {
    for (std::size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i] == node) return static_cast<int>(i);
    nodes_.push_back(node);
    replicas_.push_back(0);
    return static_cast<int>(nodes_.size() - 1);
}

// Connects lazily and reuses what is open. connections_ owns the result, so the pointer dies when
// DropConnection, Close or KeepOnly erases the entry. After a failed connect the closed entry
// stays in the map, and a later call reconnects it in place.
RedisConnection* RedisClusterClient::ConnectionTo(const Node& node, std::string& error) {
    std::unique_ptr<RedisConnection>& c = connections_[node.Name()];
    if (!c) c = std::make_unique<RedisConnection>();
    if (!c->connected() && !ConnectTo(node, *c, error)) return nullptr;
    return c.get();
}

void RedisClusterClient::DropConnection(const Node& node) {
    connections_.erase(node.Name());
}

void RedisClusterClient::Close() {
    connections_.clear();
}

void RedisClusterClient::KeepOnly(const Node& node) {
    std::erase_if(connections_, [&](const auto& entry) { return entry.first != node.Name(); });
}

// Each range reads first slot, last slot, master, then replicas. The map is built in a local array
// and copied only after every range has passed, so a bad reply leaves slots_ as it was, though
// nodes_ may have grown.
bool RedisClusterClient::LoadSlots(RedisConnection& connection, const Node& asked) {
    std::optional<RedisReply> reply = connection.Command({"CLUSTER", "SLOTS"});
    if (!reply || reply->type != RedisReply::Type::Array || reply->elements.empty()) return false;
    std::array<short, 16384> slots{};
    // -1 marks slots that no range in the reply covers.
    slots.fill(-1);
    for (const RedisReply& range : reply->elements) {
        if (range.type != RedisReply::Type::Array || range.elements.size() < 3) return false;
        const RedisReply& master = range.elements[2];
        if (master.type != RedisReply::Type::Array || master.elements.size() < 2) return false;
        std::int64_t first = range.elements[0].integer, last = range.elements[1].integer;
        if (first < 0 || last >= 16384 || first > last) return false;
        // A node without an address of its own is the one that answered.
        Node node{master.elements[0].text.empty() ? asked.host : master.elements[0].text,
                  static_cast<int>(master.elements[1].integer)};
        int index = NodeIndex(node);
        // What remains after first, last and master are the replicas: a range of 4 elements means
        // one replica.
        replicas_[static_cast<std::size_t>(index)] = static_cast<int>(range.elements.size() - 3);
        for (std::int64_t s = first; s <= last; ++s)
            slots[static_cast<std::size_t>(s)] = static_cast<short>(index);
    }
    // Uncovered slots keep their former node, so slots_ never receives -1 and stays usable as an
    // index.
    for (std::size_t s = 0; s < slots.size(); ++s)
        if (slots[s] >= 0) slots_[s] = slots[s];
    return true;
}

// A seed that cannot be reached or does not answer leads to the next one. A seed that answers but
// refuses ends the search, and `error` then holds its reason.
bool RedisClusterClient::Open(std::string& error) {
    error = "no server given";
    for (const Node& seed : seeds_) {
        RedisConnection* c = ConnectionTo(seed, error);
        if (!c) continue;
        std::optional<RedisReply> ping = c->Command({"PING"});
        if (!ping) {
            error = "the server does not answer: " + c->lastError();
            DropConnection(seed);
            continue;
        }
        if (ping->isError()) {
            error = "the server refused PING: " + ping->text;
            return false;
        }
        // The old map is dropped only now that a seed has answered PING; earlier failures leave it
        // intact.
        nodes_.clear();
        replicas_.clear();
        // All slots start at this seed, so a single server uses the same lookup as a cluster.
        slots_.fill(static_cast<short>(NodeIndex(seed)));
        // A server that knows its slots is a cluster; one that says it has no cluster support, or will not
        // tell this user, is taken as a single server until a redirect says otherwise.
        if (LoadSlots(*c, seed)) {
            cluster_ = true;
        } else if (forcedCluster_) {
            if (!c->connected()) {
                error = "the server does not answer: " + c->lastError();
                DropConnection(seed);
                continue;
            }
            error = "the server at " + seed.Name() +
                    " does not tell its cluster slots (is it a cluster, and "
                    "may this user run CLUSTER SLOTS?)";
            return false;
        }
        // The link may have broken while asking for slots. The server did answer PING, so Open
        // still succeeds and the next command reconnects.
        if (!c->connected()) DropConnection(seed);
        error.clear();
        return true;
    }
    return false;
}

bool RedisClusterClient::RefreshSlots() {
    if (!cluster_) return true;
    // Known nodes first (the map may have moved among them), then the seeds.
    std::vector<Node> candidates = nodes_;
    for (const Node& seed : seeds_)
        if (std::find(candidates.begin(), candidates.end(), seed) == candidates.end())
            candidates.push_back(seed);
    for (const Node& node : candidates) {
        // Checked before each node, since every unreachable one can cost a full connect timeout.
        if (PastDeadline()) return false;
        std::string error;
        RedisConnection* c = ConnectionTo(node, error);
        if (!c) {
            DropConnection(node);
            continue;
        }
        if (LoadSlots(*c, node)) return true;
        if (!c->connected()) DropConnection(node);
    }
    return false;
}

RedisClusterClient::Node RedisClusterClient::NodeFor(const std::string& key) const {
    // at() throws std::out_of_range while nodes_ is empty.
    return nodes_.at(static_cast<std::size_t>(slots_[static_cast<std::size_t>(Slot(key))]));
}

std::optional<RedisReply> RedisClusterClient::Command(const std::string& key,
                                                      const std::vector<std::string>& args,
                                                      std::chrono::milliseconds patience) {
    bool replicated = false;
    // A negative wait turns the WAIT step off, which makes the `replicated` result meaningless
    // here.
    return CommandReplicated(key, args, patience, std::chrono::milliseconds(-1), replicated);
}

std::optional<RedisReply> RedisClusterClient::CommandReplicated(const std::string& key,
                                                                const std::vector<std::string>& args,
                                                                std::chrono::milliseconds patience,
                                                                std::chrono::milliseconds wait,
                                                                bool& replicated) {
    // A try whose reply was lost is sent again, so the command may run more than once on the
    // server.
    replicated = false;
    if (nodes_.empty()) {
        lastError_ = "not connected";
        return std::nullopt;
    }
    const int slot = Slot(key);
    // Patience is checked only before a pause: at least one try is made even with zero patience,
    // and a try under way is not cut short by it.
    const auto giveUp = RedisConnection::Clock::now() + patience;
    std::chrono::milliseconds pause = kFirstPause;
    int redirects = 0;
    std::optional<Node> askNode;
    for (;;) {
        // Looked up afresh on each pass, so a refreshed map takes effect on the next try.
        Node node =
            askNode ? *askNode : nodes_[static_cast<std::size_t>(slots_[static_cast<std::size_t>(slot)])];
        std::string error;
        RedisConnection* c = ConnectionTo(node, error);
        std::optional<RedisReply> reply;
        if (c) {
            if (askNode) {
                // The slot is moving: this one command goes to its new node, announced by ASKING.
                std::optional<RedisReply> asking = c->Command({"ASKING"});
                if (asking && !asking->isError()) reply = c->Command(args);
                // Cleared whatever the outcome, so the next pass goes back to the owner named in
                // slots_.
                askNode.reset();
            } else {
                reply = c->Command(args);
            }
            if (!reply) error = node.Name() + ": " + c->lastError();
        }
        if (reply && !reply->isError()) {
            int copies = replicas_[static_cast<std::size_t>(NodeIndex(node))];
            if (wait.count() < 0 || copies == 0 || !cluster_) {
                replicated = true;
                return reply;
            }
            // Sent on the same connection, because Redis counts acknowledgements for the writes of
            // the connection that asks. If WAIT fails, `replicated` is false but the reply is
            // still returned, as the command itself succeeded.
            std::optional<RedisReply> acked = c->Command({"WAIT", "1", std::to_string(wait.count())});
            replicated = acked && acked->type == RedisReply::Type::Integer && acked->integer >= 1;
            return reply;
        }
        if (reply) {
            const std::string& text = reply->text;
            int movedSlot = 0;
            Node target;
            if ((StartsWith(text, "MOVED ") || StartsWith(text, "ASK ")) &&
                ParseRedirect(text, movedSlot, target)) {
                if (++redirects > kMaxRedirects) {
                    lastError_ = "too many redirects for slot " + std::to_string(slot);
                    return std::nullopt;
                }
                if (StartsWith(text, "ASK ")) {
                    askNode = target;
                } else {
                    // A server that redirects is a cluster even when it was taken for a single one.
                    cluster_ = true;
                    // Recorded before the refresh, so the next try has the new owner even when no
                    // node gives the whole map.
                    slots_[static_cast<std::size_t>(movedSlot)] = static_cast<short>(NodeIndex(target));
                    // Slots move together (a failover, a resharding): the whole map is learnt again.
                    RefreshSlots();
                }
                continue;
            }
            // Other errors answer the command itself, and sending it again would not help.
            if (!IsPassing(text)) return reply;
            error = node.Name() + ": " + text;
        } else if (c == nullptr || !c->connected()) {
            DropConnection(node);
        }
        lastError_ = error;
        // Pauses run 50, 100, 200, 400, then 500 ms. With a patience of 1000 ms and instant
        // failures, tries fall at 0, 50, 150, 350 and 750 ms; the next pause would end at 1250, so
        // it gives up.
        if (PastDeadline() || RedisConnection::Clock::now() + pause > giveUp) return std::nullopt;
        // Slept in 10 ms steps so that a deadline moved by another thread ends the pause soon.
        for (auto until = RedisConnection::Clock::now() + pause;
             RedisConnection::Clock::now() < until && !PastDeadline();)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        pause = std::min(pause * 2, kLongestPause);
        // The result is ignored: if no node answers, the old map serves for another try.
        RefreshSlots();
    }
}
