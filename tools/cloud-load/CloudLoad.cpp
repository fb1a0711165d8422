/*
 * Runs the load from start to end: it makes the players and their store users, signs in the
 * devices, lets threads save through them for a set time, and compares the store with what was
 * acknowledged. Run calls the steps in that order, and each relies on the one before. Devices are
 * dealt to threads and to players by remainder, so a thread has its devices to itself while a
 * player may be shared between threads and is guarded by its own mutex. Each thread counts into
 * its own figures, which are merged after the join. If asked, the calling thread kills a cluster
 * node while the others keep saving.
 */
#include "CloudLoad.h"

#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <thread>

#include "platform/services/RedisClusterClient.h"
#include "platform/services/RedisConnection.h"

namespace {
constexpr std::chrono::milliseconds kAdminTimeout{2000};
// A save still failing this long after the run's end is given up (and counted as not acknowledged).
constexpr std::chrono::seconds kGraceAfterEnd{30};
// Money carries the player's number in its low digits, so a value that crossed to another player shows.
constexpr std::int64_t kMoneyStride = 1'000'000;

// A 64-bit number as 16 hex digits, zero-padded to a fixed length; the 17th character is the
// terminator.
std::string RandomHex(std::mt19937_64& random) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(random()));
    return text;
}

// Nearest-rank pick from values already in ascending order; 0 when there are none. With 200 values
// and p = 0.99 the index is 0.99 * 199 + 0.5 = 197.51, cut to 197.
double Percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    std::size_t at = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(at, sorted.size() - 1)];
}

double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// User and system time of the whole process, all its threads together, so callers take the
// difference of two readings.
double CpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Every node of the store (a cluster's replicas included), as its default user sees them.
std::vector<RedisClusterClient::Node> AllNodes(const RedisAddress& address, std::string& error) {
    // The nodes named in the URL stay in the result; the cluster's own list only adds to them.
    std::vector<RedisClusterClient::Node> nodes = address.nodes;
    RedisConnection admin;
    if (!admin.Connect(address.host, address.port, kAdminTimeout, error)) return {};
    std::optional<RedisReply> listed = admin.Command({"CLUSTER", "NODES"});
    if (!listed || listed->isError()) return nodes; // a single server
    std::size_t from = 0;
    // Each line holds the node's id, then its address, then flags and more. From "ID
    // HOST:7001@17001 master" the second field is cut out, the part from '@' on dropped, and HOST
    // with port 7001 remains.
    while (from < listed->text.size()) {
        std::size_t end = listed->text.find('\n', from);
        std::string line =
            listed->text.substr(from, end == std::string::npos ? std::string::npos : end - from);
        from = end == std::string::npos ? listed->text.size() : end + 1;
        std::size_t space = line.find(' ');
        if (space == std::string::npos) continue;
        std::string where = line.substr(space + 1, line.find(' ', space + 1) - space - 1);
        where = where.substr(0, where.find('@'));
        // Searched from the right, since an IPv6 host has colons of its own.
        std::size_t colon = where.rfind(':');
        if (colon == std::string::npos || line.find("fail") != std::string::npos) continue;
        RedisClusterClient::Node node{where.substr(0, colon), std::atoi(where.c_str() + colon + 1)};
        // A node may be listed without a host; it is then taken to be on the host that was asked.
        if (node.host.empty()) node.host = address.host;
        if (std::find(nodes.begin(), nodes.end(), node) == nodes.end()) nodes.push_back(node);
    }
    return nodes;
}
} // namespace

CloudLoad::CloudLoad(CloudLoadOptions options) : options_(std::move(options)) {}

CloudLoad::~CloudLoad() = default;

// Fills players_ in index order, which the later steps use to find a player by number. With setup
// off it stops there and touches no server.
bool CloudLoad::SetUpPlayers(std::string& error) {
    std::mt19937_64 random(std::random_device{}());
    // Six hex digits shared by all names of this run, so that it is unlikely to meet the users and
    // data of another.
    const std::string run = RandomHex(random).substr(0, 6);
    for (int i = 0; i < options_.players; ++i) {
        auto player = std::make_unique<Player>();
        player->index = i;
        player->name = "load" + run + "-" + std::to_string(i);
        // Each run's passwords are new and never shown.
        player->password = RandomHex(random) + RandomHex(random);
        players_.push_back(std::move(player));
    }
    if (!options_.setup) return true;
    std::vector<RedisClusterClient::Node> nodes = AllNodes(address_, error);
    if (nodes.empty()) return false;
    // A Redis cluster does not pass ACL users from node to node, so each node is given all of
    // them, replicas too: one may become master during the run.
    for (const RedisClusterClient::Node& node : nodes) {
        RedisConnection admin;
        if (!admin.Connect(node.host, node.port, kAdminTimeout, error)) return false;
        // Sent in batches, the answers read after each: thousands of users take a moment only.
        for (std::size_t first = 0; first < players_.size(); first += 500) {
            // With 1200 players the batches are 0-499, 500-999 and 1000-1199.
            std::size_t last = std::min(players_.size(), first + 500);
            for (std::size_t i = first; i < last; ++i) {
                // "reset" drops whatever an existing user of that name had, so only the rules that
                // follow apply.
                std::vector<std::string> command = {"ACL",   "SETUSER", players_[i]->name,
                                                    "reset", "on",      ">" + players_[i]->password};
                for (std::string& rule : RedisCloudBackend::AclRules(players_[i]->name))
                    command.push_back(std::move(rule));
                if (!admin.Send(command)) {
                    error = node.Name() + ": " + admin.lastError();
                    return false;
                }
            }
            // Replies come in the order of the commands, so exactly one must be read for each one
            // sent. An early return leaves some unread, which does no harm because the connection
            // ends with it.
            for (std::size_t i = first; i < last; ++i) {
                std::optional<RedisReply> reply = admin.Receive(kAdminTimeout);
                if (!reply || reply->isError()) {
                    error =
                        node.Name() + ": ACL SETUSER failed: " + (reply ? reply->text : admin.lastError());
                    return false;
                }
            }
        }
    }
    return true;
}

bool CloudLoad::OpenDevices(std::string& error) {
    // Sized before the threads start: growing the vector later would move the devices under them.
    devices_.resize(static_cast<std::size_t>(options_.devices));
    // One slot per thread, so the threads need no lock to report.
    std::vector<std::string> errors(static_cast<std::size_t>(options_.threads));
    std::vector<std::thread> openers;
    for (int t = 0; t < options_.threads; ++t)
        openers.emplace_back([&, t] {
            // Thread t takes devices t, t + threads and so on; with 3 threads, thread 1 opens 1, 4
            // and 7.
            for (std::size_t d = static_cast<std::size_t>(t); d < devices_.size();
                 d += static_cast<std::size_t>(options_.threads)) {
                Device& device = devices_[d];
                // With 10 players, device 23 belongs to player 3. Device p belongs to player p for
                // each player, which Check relies on.
                device.player = static_cast<int>(d % players_.size());
                const Player& player = *players_[static_cast<std::size_t>(device.player)];
                RedisAddress address = address_;
                address.user = player.name;
                address.password = player.password;
                device.backend = std::make_unique<RedisCloudBackend>(address, "device-" + std::to_string(d));
                // The k-th device of each player listens while k is below the listeners asked for.
                if (!options_.replicaWait) device.backend->SetReplicaWait(std::chrono::milliseconds(-1));
                // Device 23 of 10 players has k = 23 / 10 = 2 and listens when at least 3
                // listeners are asked for; a negative setting makes every device listen.
                device.backend->SetListening(options_.listenersPerPlayer < 0 ||
                                             static_cast<int>(d / players_.size()) <
                                                 options_.listenersPerPlayer);
                std::string why;
                // Signing in and reading the snapshot, as the game's start does.
                if (!device.backend->Open(why) || !device.backend->ReadAll()) {
                    // `why` is still empty when Open succeeded and the read failed, so the
                    // backend's own last error is used then.
                    errors[static_cast<std::size_t>(t)] = "device " + std::to_string(d) + ": " +
                                                          (why.empty() ? device.backend->LastError() : why);
                    return;
                }
            }
        });
    for (std::thread& t : openers)
        t.join();
    for (const std::string& e : errors)
        if (!e.empty()) {
            error = e;
            return false;
        }
    return true;
}

// Only the two keys that carry a mark are judged; others pass. Player 42's third save stores
// 3000042, and its remainder by a million gives 42 again, which holds for player numbers below a
// million.
bool CloudLoad::Own(const Player& player, const CloudValues& values) const {
    for (const auto& [key, value] : values) {
        if (key == "totalMoney" && value.number % kMoneyStride != player.index) return false;
        if (key == "availableCars" && value.text != "[\"" + player.name + "\"]") return false;
    }
    return true;
}

void CloudLoad::Sync(Device& device, Clock::time_point giveUp, ThreadFigures& out) {
    Player& player = *players_[static_cast<std::size_t>(device.player)];
    {
        // Held through the write and all its retries, so no two devices of a player write at once
        // and the counter matches the order of the saves.
        std::lock_guard turn(player.turn);
        // Kept in player.counter only after the save is acknowledged; a save given up leaves its
        // number to the next one.
        std::int64_t n = player.counter + 1;
        // What a finished run changes: the counter and the money always, the level now and then, the car
        // list once.
        CloudValues values = {{"progressCounterLong", CloudValue::Long(n)},
                              {"totalMoney", CloudValue::Long(n * kMoneyStride + player.index)}};
        if (n == 1) values["availableCars"] = CloudValue::String("[\"" + player.name + "\"]");
        // Saves 1, 11 and 21 write levels 1, 2 and 3.
        if (n % 10 == 1) values["playerLevel"] = CloudValue::Long(n / 10 + 1);
        // Taken after the lock, so the latency leaves out the wait for the player's turn but
        // includes retries and their pauses.
        const auto began = Clock::now();
        bool stored = false;
        // As the game's cloud service does, a save that is not taken is tried again until it lands.
        while (!(stored = device.backend->WriteValues(values)) && Clock::now() < giveUp) {
            // Counts failed tries that are followed by another; the last failure of a save given
            // up is counted as unacknowledged instead.
            ++out.errors;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        const auto done = Clock::now();
        if (!stored) {
            ++out.unacknowledged;
            return;
        }
        // The values are merged into acked key by key, so a level written at save 11 is still
        // expected after save 12, which does not write it.
        player.counter = n;
        for (auto& [key, value] : values)
            player.acked[key] = value;
        if (!device.backend->lastWriteReplicated()) ++player.unreplicated;
        // Only a save begun after the kill counts as recovery; one already under way may have been
        // answered before it.
        Clock::rep killed = killedAt_.load();
        if (killed != 0 && began.time_since_epoch().count() >= killed && !player.firstAckAfterKill)
            player.firstAckAfterKill = done;
        out.latenciesMs.push_back(Milliseconds(done - began));
        ++out.syncs;
    }
    // Done outside the lock, so the player's other devices need not wait. Own reads only the name
    // and index, which no longer change.
    CloudValues heard = device.backend->PollChanges();
    out.notices += static_cast<long>(heard.size());
    if (!Own(player, heard)) ++out.crossed;
}

void CloudLoad::Drive(int thread, Clock::time_point start, Clock::time_point end, ThreadFigures& out) {
    std::vector<std::size_t> mine;
    for (std::size_t d = static_cast<std::size_t>(thread); d < devices_.size();
         d += static_cast<std::size_t>(options_.threads))
        mine.push_back(d);
    // Happens when there are more threads than devices; the turn below would otherwise divide by
    // zero.
    if (mine.empty()) return;
    // Each thread takes its share of the rate, its devices in turn.
    const auto period = options_.rate > 0
                            ? std::chrono::duration_cast<Clock::duration>(
                                  std::chrono::duration<double>(options_.threads / options_.rate))
                            : Clock::duration::zero();
    // Starts are spread over one period. With 8 threads and a rate of 200 the period is 40 ms, and
    // thread 3 begins 15 ms after the start.
    auto next = start + period * thread / options_.threads;
    for (std::size_t turn = 0; Clock::now() < end; ++turn) {
        if (period.count() > 0) {
            // The schedule is absolute, so a thread held up by a slow save catches up without
            // pauses instead of lowering the rate. The end is tested before this sleep, so a last
            // sync may begin shortly after it.
            std::this_thread::sleep_until(next);
            next += period;
        }
        Sync(devices_[mine[turn % mine.size()]], end + kGraceAfterEnd, out);
    }
}

// Finds the process id through the node's own INFO and kills it with a signal, so the node must
// run on this machine.
bool CloudLoad::KillMaster(std::string& error) {
    RedisConnection admin;
    if (!admin.Connect(address_.host, options_.killPort, kAdminTimeout, error)) return false;
    std::optional<RedisReply> info = admin.Command({"INFO", "server"});
    std::optional<RedisReply> slots = admin.Command({"CLUSTER", "SLOTS"});
    if (!info || !slots || slots->type != RedisReply::Type::Array) {
        error = "the node to kill does not tell its process or slots";
        return false;
    }
    std::size_t at = info->text.find("process_id:");
    if (at == std::string::npos) {
        error = "the node to kill does not tell its process";
        return false;
    }
    // "process_id:" is 11 characters long; from "process_id:4242" the number 4242 is read up to
    // the first non-digit.
    pid_t pid = static_cast<pid_t>(std::atol(info->text.c_str() + at + 11));
    // Marked before the kill, while the node still appears as the owner of its slots. The driving
    // threads do not use onKilledNode, so no lock is taken.
    for (auto& player : players_) {
        int slot = RedisClusterClient::Slot(RedisCloudBackend::HashKey(player->name));
        // Each entry gives the first and last slot, both included, then the master as host and
        // port; replicas come after it and are not looked at.
        for (const RedisReply& range : slots->elements)
            if (range.elements.size() >= 3 && range.elements[0].integer <= slot &&
                slot <= range.elements[1].integer && range.elements[2].elements.size() >= 2 &&
                range.elements[2].elements[1].integer == options_.killPort)
                player->onKilledNode = true;
    }
    // Set before the signal, so that a save begun right after the node's death already sees the
    // time.
    killedAt_.store(Clock::now().time_since_epoch().count());
    if (::kill(pid, SIGKILL) != 0) {
        error = "cannot kill the node's process";
        return false;
    }
    return true;
}

// Needs the driving threads joined, as it reads the players without their locks, and the devices
// still open.
void CloudLoad::Check(nlohmann::json& out) {
    int lost = 0, crossed = 0, unreplicated = 0, unreadable = 0;
    for (auto& player : players_) {
        unreplicated += player->unreplicated;
        // The player's first device reads back what the store holds.
        std::optional<CloudValues> stored =
            devices_[static_cast<std::size_t>(player->index)].backend->ReadAll();
        if (!stored) {
            ++unreadable;
            continue;
        }
        if (!Own(*player, *stored)) ++crossed;
        for (const auto& [key, value] : player->acked) {
            auto found = stored->find(key);
            if (found == stored->end() || !(found->second == value)) {
                ++lost;
                // One wrong value is enough: `lost` counts players, not values.
                break;
            }
        }
    }
    out = {{"players", players_.size()},
           {"lost", lost},
           {"crossed", crossed},
           {"unreadable", unreadable},
           {"acknowledgedWithoutReplica", unreplicated}};
}

bool CloudLoad::Run(std::string& error) {
    std::string url = options_.url;
    std::optional<RedisAddress> address = RedisAddress::Parse(url, error);
    if (!address) return false;
    address_ = *address;
    figures_ = {{"devices", options_.devices},
                {"players", options_.players},
                {"listenersPerPlayer", options_.listenersPerPlayer},
                {"replicaWait", options_.replicaWait},
                {"threads", options_.threads},
                {"seconds", options_.seconds},
                {"rateAsked", options_.rate}};
    auto setupBegan = Clock::now();
    if (!SetUpPlayers(error)) return false;
    figures_["setupSeconds"] = Milliseconds(Clock::now() - setupBegan) / 1000;
    auto openBegan = Clock::now();
    if (!OpenDevices(error)) return false;
    figures_["openSeconds"] = Milliseconds(Clock::now() - openBegan) / 1000;
    figures_["mode"] = devices_.front().backend->clusterMode() ? "cluster" : "single";

    double cpuBefore = CpuSeconds();
    const auto start = Clock::now();
    const auto end =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options_.seconds));
    // Sized up front, as each thread keeps a reference to its own element.
    std::vector<ThreadFigures> perThread(static_cast<std::size_t>(options_.threads));
    std::vector<std::thread> drivers;
    for (int t = 0; t < options_.threads; ++t)
        drivers.emplace_back([&, t] { Drive(t, start, end, perThread[static_cast<std::size_t>(t)]); });
    std::string killError;
    if (options_.killPort > 0) {
        std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                                  std::chrono::duration<double>(options_.killAfter)));
        // A failed kill is noted in the figures and the load goes on to its end.
        if (!KillMaster(killError)) figures_["killError"] = killError;
    }
    for (std::thread& t : drivers)
        t.join();
    // Measured after the join, so retries past the planned end lengthen the time that the rate is
    // worked out over.
    const double elapsed = Milliseconds(Clock::now() - start) / 1000;

    ThreadFigures all;
    for (ThreadFigures& f : perThread) {
        all.latenciesMs.insert(all.latenciesMs.end(), f.latenciesMs.begin(), f.latenciesMs.end());
        all.syncs += f.syncs;
        all.errors += f.errors;
        all.unacknowledged += f.unacknowledged;
        all.notices += f.notices;
        all.crossed += f.crossed;
    }
    // Percentile and the maximum below both need ascending order.
    std::sort(all.latenciesMs.begin(), all.latenciesMs.end());
    figures_["syncs"] = all.syncs;
    figures_["syncsPerSecond"] = static_cast<double>(all.syncs) / elapsed;
    figures_["latencyMs"] = {{"p50", Percentile(all.latenciesMs, 0.50)},
                             {"p99", Percentile(all.latenciesMs, 0.99)},
                             {"max", all.latenciesMs.empty() ? 0.0 : all.latenciesMs.back()}};
    figures_["errors"] = all.errors;
    figures_["unacknowledged"] = all.unacknowledged;
    figures_["noticesHeard"] = all.notices;
    figures_["toolCpuSeconds"] = CpuSeconds() - cpuBefore;
    if (killedAt_.load() != 0) {
        const Clock::time_point killedAt{Clock::duration(killedAt_.load())};
        // -1 stands for no player having saved again. Times of 900, 400 and 1500 ms give first =
        // 400 and last = 1500.
        double first = -1, last = 0;
        int affected = 0, neverAgain = 0;
        for (auto& player : players_) {
            if (!player->onKilledNode) continue;
            ++affected;
            if (!player->firstAckAfterKill) {
                ++neverAgain;
                continue;
            }
            double ms = Milliseconds(*player->firstAckAfterKill - killedAt);
            first = first < 0 ? ms : std::min(first, ms);
            last = std::max(last, ms);
        }
        figures_["failover"] = {{"killedAtSeconds", Milliseconds(killedAt - start) / 1000},
                                {"playersOnKilledMaster", affected},
                                {"firstSyncAfterKillMs", first},
                                {"allSyncedAgainAfterKillMs", last},
                                {"playersNeverSyncedAgain", neverAgain}};
    }
    nlohmann::json check;
    Check(check);
    // Adds the polls that brought foreign values during the run to the players whose stored values
    // were foreign at the end.
    check["crossed"] = check["crossed"].get<int>() + static_cast<int>(all.crossed);
    figures_["check"] = check;
    // The backends are let go only now, after Check has read through them.
    devices_.clear();
    return true;
}
