#include "support/RedisCluster.h"

#include <sys/wait.h>

#include <stdexcept>
#include <thread>

#include "platform/services/RedisClusterClient.h"

namespace {
constexpr int kNodes = 6;

// Runs a program to its end with its output thrown away; its exit status.
int RunQuietly(std::vector<std::string> args) {
    pid_t pid = RedisServer::Spawn(std::move(args));
    if (pid < 0) return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
} // namespace

RedisCluster::RedisCluster() {
    std::vector<std::string> create = {"redis-cli", "--cluster", "create"};
    for (int i = 0; i < kNodes; ++i) {
        int port = 0;
        do {
            port = RedisServer::FreePort();
            for (auto& n : nodes_)
                if (n->port() == port || n->port() + 10000 == port || n->port() == port + 10000) port = 0;
        } while (port == 0);
        nodes_.push_back(std::make_unique<RedisServer>(
            std::vector<std::string>{"--cluster-enabled", "yes", "--cluster-config-file",
                                     (dir_.path() / ("nodes-" + std::to_string(port) + ".conf")).string(),
                                     "--cluster-node-timeout", "1000", "--cluster-require-full-coverage",
                                     "no"},
            port, dir_.path().string()));
        create.push_back("127.0.0.1:" + std::to_string(port));
    }
    create.insert(create.end(), {"--cluster-replicas", "1", "--cluster-yes"});
    if (RunQuietly(create) != 0) throw std::runtime_error("redis-cli could not create the test's cluster");
    if (!WaitUntilWhole(std::chrono::seconds(20)))
        throw std::runtime_error("the test's cluster did not come up");
}

void RedisCluster::AddPlayer(const std::string& player, const std::string& password) {
    for (auto& node : nodes_)
        if (node->running()) node->AddPlayer(player, password);
}

std::string RedisCluster::Url(const std::string& player, const std::string& password) const {
    return "redis+cluster://" + player + ":" + password + "@127.0.0.1:" + std::to_string(nodes_[0]->port()) +
           ",127.0.0.1:" + std::to_string(nodes_[1]->port());
}

RedisReply RedisCluster::Slots() {
    for (auto& node : nodes_)
        if (node->running()) return node->Admin({"CLUSTER", "SLOTS"});
    throw std::runtime_error("every node of the test's cluster is down");
}

RedisServer& RedisCluster::MasterFor(const std::string& key) {
    int slot = RedisClusterClient::Slot(key);
    for (const RedisReply& range : Slots().elements)
        if (range.elements.size() >= 3 && range.elements[0].integer <= slot &&
            slot <= range.elements[1].integer)
            for (auto& node : nodes_)
                if (node->port() == range.elements[2].elements[1].integer) return *node;
    throw std::runtime_error("no node serves slot " + std::to_string(slot));
}

bool RedisCluster::Whole() {
    int masters = 0;
    for (auto& node : nodes_) {
        if (!node->running()) continue;
        std::string info = node->Admin({"CLUSTER", "INFO"}).text;
        if (info.find("cluster_state:ok") == std::string::npos ||
            info.find("cluster_slots_ok:16384") == std::string::npos)
            return false;
        std::string replication = node->Admin({"INFO", "replication"}).text;
        if (replication.find("role:master") != std::string::npos) {
            ++masters;
        } else if (replication.find("master_link_status:up") == std::string::npos) {
            return false; // a replica still catching up with its master
        }
    }
    if (masters != 3) return false;
    // Every slot on a live master.
    RedisReply slots = Slots();
    int covered = 0;
    for (const RedisReply& range : slots.elements) {
        bool live = false;
        for (auto& node : nodes_)
            live = live || (node->running() && node->port() == range.elements[2].elements[1].integer);
        if (!live) return false;
        covered += static_cast<int>(range.elements[1].integer - range.elements[0].integer + 1);
    }
    return covered == 16384;
}

bool RedisCluster::WaitUntilWhole(std::chrono::milliseconds timeout) {
    auto giveUp = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < giveUp) {
        if (Whole()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}
