#pragma once
// A load of many simulated devices on the game's cloud store: each device is the game's own Redis
// backend, signed in as its player's user, and syncs as the game does after a change of progress (only
// the values that changed, one announcement, the other devices' notices read back). The devices of one
// player take turns, as one person plays one device at a time, so each player's last acknowledged save
// is known and checked against the store at the end.

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CloudLoadOptions.h"
#include "platform/services/RedisCloudBackend.h"

class CloudLoad {
public:
    explicit CloudLoad(CloudLoadOptions options);
    ~CloudLoad();

    // Creates the players, opens the devices, runs the load and checks the store; false (with `error`)
    // when the run could not start.
    bool Run(std::string& error);
    // The figures of the run.
    nlohmann::json Figures() const { return figures_; }

private:
    using Clock = std::chrono::steady_clock;
    struct Player {
        std::string name;
        std::string password;
        int index = 0;
        std::mutex turn;
        std::int64_t counter = 0;
        CloudValues acked;    // every value as last acknowledged
        int unreplicated = 0; // acknowledged saves that no replica confirmed
        bool onKilledNode = false;
        std::optional<Clock::time_point> firstAckAfterKill;
    };
    struct Device {
        std::unique_ptr<RedisCloudBackend> backend;
        int player = 0;
    };
    struct ThreadFigures {
        std::vector<double> latenciesMs;
        long syncs = 0;
        long errors = 0;
        long unacknowledged = 0;
        long notices = 0;
        long crossed = 0;
    };

    bool SetUpPlayers(std::string& error);
    bool OpenDevices(std::string& error);
    void Drive(int thread, Clock::time_point start, Clock::time_point end, ThreadFigures& out);
    void Sync(Device& device, Clock::time_point giveUp, ThreadFigures& out);
    // Whether values read for `player` could only be that player's.
    bool Own(const Player& player, const CloudValues& values) const;
    bool KillMaster(std::string& error);
    void Check(nlohmann::json& out);

    CloudLoadOptions options_;
    RedisAddress address_;
    std::vector<std::unique_ptr<Player>> players_;
    std::vector<Device> devices_;
    // When the master was killed (0 before), read by the driving threads.
    std::atomic<Clock::rep> killedAt_{0};
    nlohmann::json figures_;
};
