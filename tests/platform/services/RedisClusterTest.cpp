#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/services/CloudService.h"
#include "platform/services/RedisCloudBackend.h"
#include "support/EngineFixture.h"
#include "support/RedisCluster.h"

namespace {

// A three-master cluster with a replica each, the player "alice" allowed on every node.
class RedisClusterTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        cluster_.AddPlayer("alice", "alice-pw");
        cluster_.AddPlayer("bob", "bob-pw");
    }

    std::unique_ptr<RedisCloudBackend> Device(const std::string& url, const std::string& id) {
        std::string error;
        std::optional<RedisAddress> address = RedisAddress::Parse(url, error);
        EXPECT_TRUE(address) << error;
        auto device = std::make_unique<RedisCloudBackend>(*address, id);
        EXPECT_TRUE(device->Open(error)) << error;
        return device;
    }

    // Polls `device` until it has heard of `count` changed values (a notice travels on its own time).
    static CloudValues ChangesHeard(RedisCloudBackend& device, std::size_t count) {
        CloudValues heard;
        for (int attempt = 0; attempt < 500 && heard.size() < count; ++attempt) {
            heard.merge(device.PollChanges());
            if (heard.size() < count) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return heard;
    }

    RedisCluster cluster_;
};

TEST_F(RedisClusterTest, APushFromOneDeviceReachesAnotherAndPlayersStayApart) {
    // One device names the cluster, the other only a node of it: the node's slot map gives it away.
    auto phone = Device(cluster_.Url("alice", "alice-pw"), "phone");
    auto tablet =
        Device("redis://alice:alice-pw@127.0.0.1:" + std::to_string(cluster_.nodes()[3]->port()), "tablet");
    EXPECT_TRUE(phone->clusterMode());
    EXPECT_TRUE(tablet->clusterMode());
    // The hash and its channel share a slot, so one node serves both.
    EXPECT_EQ(RedisClusterClient::Slot(RedisCloudBackend::HashKey("alice")),
              RedisClusterClient::Slot(RedisCloudBackend::ChannelName("alice")));

    CloudValues save = {{"progressCounterLong", CloudValue::Long(5)},
                        {"totalMoney", CloudValue::Long(4200)},
                        {"availableCars", CloudValue::String(R"(["carina"])")}};
    ASSERT_TRUE(phone->WriteValues(save)) << phone->LastError();
    EXPECT_TRUE(phone->lastWriteReplicated());
    EXPECT_EQ(ChangesHeard(*tablet, 3), save);
    EXPECT_TRUE(phone->PollChanges().empty()) << "a device ignores the notice of its own write";
    EXPECT_EQ(tablet->ReadAll(), save);

    // Bob, on the same cluster, can neither read nor hear Alice.
    auto bob = Device(cluster_.Url("bob", "bob-pw"), "bob");
    RedisConnection raw;
    std::string error;
    RedisServer& master = cluster_.MasterFor(RedisCloudBackend::HashKey("alice"));
    ASSERT_TRUE(raw.Connect("127.0.0.1", master.port(), std::chrono::milliseconds(500), error)) << error;
    ASSERT_TRUE(raw.Authenticate("bob", "bob-pw", error)) << error;
    EXPECT_TRUE(raw.Command({"HGETALL", RedisCloudBackend::HashKey("alice")})->isError());
    EXPECT_TRUE(raw.Command({"SPUBLISH", RedisCloudBackend::ChannelName("alice"), "x"})->isError());
    EXPECT_TRUE(bob->ReadAll()->empty());
    EXPECT_TRUE(bob->PollChanges().empty());
}

TEST_F(RedisClusterTest, AHashUnderTheOldNameMovesToTheNewOneOnFirstConnect) {
    // The old name has no hash tag, so it lives in another slot, likely on another node.
    const std::string legacy = RedisCloudBackend::LegacyHashKey("alice");
    RedisServer& oldHome = cluster_.MasterFor(legacy);
    oldHome.Admin({"HSET", legacy, "progressCounterLong", "l:12", "totalMoney", "l:900"});
    // A value that already reached the new name (a device that moved first and saved since) stays.
    cluster_.MasterFor(RedisCloudBackend::HashKey("alice"))
        .Admin({"HSET", RedisCloudBackend::HashKey("alice"), "progressCounterLong", "l:13"});

    auto device = Device(cluster_.Url("alice", "alice-pw"), "phone");
    EXPECT_EQ(device->ReadAll(), (CloudValues{{"progressCounterLong", CloudValue::Long(13)},
                                              {"totalMoney", CloudValue::Long(900)}}));
    EXPECT_EQ(oldHome.Admin({"EXISTS", legacy}).integer, 0);
    EXPECT_TRUE(Debug::RecentlyLogged("moved 2 values from " + legacy));
}

TEST_F(RedisClusterTest, ASaveMadeDuringAFailoverIsStoredAndTheDevicesGoOnHearingEachOther) {
    ASSERT_TRUE(CloudService::Install(cluster_.Url("alice", "alice-pw")));
    CloudService& cloud = CloudService::instance();
    ASSERT_TRUE(cloud.IsAvailable());
    auto tablet = Device(cluster_.Url("alice", "alice-pw"), "tablet");
    cloud.SetLong("progressCounterLong", 1);
    cloud.Flush();
    ASSERT_EQ(ChangesHeard(*tablet, 1).at("progressCounterLong"), CloudValue::Long(1));

    // The master of Alice's slot is lost; the save made meanwhile waits for its replica to take over.
    cluster_.MasterFor(RedisCloudBackend::HashKey("alice")).Kill();
    cloud.SetLong("progressCounterLong", 2);
    cloud.SetLong("totalMoney", 777);
    cloud.Flush(); // returns once stored
    cloud.DeliverEvents();
    ASSERT_TRUE(cluster_.WaitUntilWhole(std::chrono::seconds(20)));
    EXPECT_EQ(tablet->ReadAll(), (CloudValues{{"progressCounterLong", CloudValue::Long(2)},
                                              {"totalMoney", CloudValue::Long(777)}}));
    EXPECT_TRUE(Debug::RecentlyLogged("could not store")) << "the failed try is logged";
    EXPECT_TRUE(Debug::RecentlyLogged("Cloud save: stored after"));

    // Both devices found the new master, the phone's listener too.
    ASSERT_TRUE(tablet->WriteValues({{"progressCounterLong", CloudValue::Long(3)}})) << tablet->LastError();
    std::vector<std::string> heard;
    cloud.onSavedDataChange.Subscribe([&](const std::vector<std::string>& keys) { heard = keys; });
    for (int attempt = 0; attempt < 500 && heard.empty(); ++attempt) {
        cloud.Flush();
        cloud.DeliverEvents();
        if (heard.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(heard, std::vector<std::string>{"progressCounterLong"});
    EXPECT_EQ(cloud.GetLong("progressCounterLong"), 3);
}

TEST_F(RedisClusterTest, ASlotMovingToAnotherMasterIsFollowedThroughAskAndMoved) {
    const std::string hash = RedisCloudBackend::HashKey("alice");
    const std::string slot = std::to_string(RedisClusterClient::Slot(hash));
    RedisServer& from = cluster_.MasterFor(hash);
    RedisServer* to = nullptr;
    for (auto& node : cluster_.nodes())
        if (node.get() != &from && node->Admin({"ROLE"}).elements[0].text == "master") to = node.get();
    ASSERT_NE(to, nullptr);
    const std::string fromId = from.Admin({"CLUSTER", "MYID"}).text,
                      toId = to->Admin({"CLUSTER", "MYID"}).text;

    auto phone = Device(cluster_.Url("alice", "alice-pw"), "phone");
    auto tablet = Device(cluster_.Url("alice", "alice-pw"), "tablet");
    // While the slot migrates, a key the old master does not hold is asked of the new one (ASK).
    to->Admin({"CLUSTER", "SETSLOT", slot, "IMPORTING", fromId});
    from.Admin({"CLUSTER", "SETSLOT", slot, "MIGRATING", toId});
    ASSERT_TRUE(phone->WriteValues({{"progressCounterLong", CloudValue::Long(1)}})) << phone->LastError();
    to->Admin({"ASKING"});
    EXPECT_EQ(to->Admin({"EXISTS", hash}).integer, 1) << "the new hash went to the importing master";
    EXPECT_EQ(tablet->ReadAll(), (CloudValues{{"progressCounterLong", CloudValue::Long(1)}}));

    // Once the slot belongs to the new master, the old one redirects for good (MOVED), and the listeners
    // are told to move too.
    for (auto& node : cluster_.nodes())
        if (node->Admin({"ROLE"}).elements[0].text == "master")
            node->Admin({"CLUSTER", "SETSLOT", slot, "NODE", toId});
    ASSERT_TRUE(phone->WriteValues({{"progressCounterLong", CloudValue::Long(2)}})) << phone->LastError();
    EXPECT_EQ(tablet->ReadAll(), (CloudValues{{"progressCounterLong", CloudValue::Long(2)}}));
    tablet->PollChanges(); // hears the moved channel; listens on the new master
    ASSERT_TRUE(phone->WriteValues({{"progressCounterLong", CloudValue::Long(3)}})) << phone->LastError();
    EXPECT_EQ(ChangesHeard(*tablet, 1).at("progressCounterLong"), CloudValue::Long(3));
}

#ifdef SOYROAD_CLOUD_LOAD
TEST_F(RedisClusterTest, ALoadRunLosesNoAcknowledgedSaveWhenAMasterIsKilledMidRun) {
    // 40 devices of 20 players for 6 s; 2 s in, the master of one player's slot is killed.
    RedisServer& victim = cluster_.MasterFor(RedisCloudBackend::HashKey("alice"));
    std::string command = std::string(SOYROAD_CLOUD_LOAD) +
                          " --url redis+cluster://127.0.0.1:" + std::to_string(cluster_.nodes()[0]->port()) +
                          ",127.0.0.1:" + std::to_string(cluster_.nodes()[1]->port()) +
                          " --devices 40 --players 20 --rate 400 --seconds 6 --threads 4 --kill-master " +
                          std::to_string(victim.port()) + " --kill-after 2";
    FILE* tool = ::popen(command.c_str(), "r");
    ASSERT_NE(tool, nullptr);
    std::string output;
    char chunk[4096];
    while (std::size_t n = std::fread(chunk, 1, sizeof chunk, tool))
        output.append(chunk, n);
    int status = ::pclose(tool);
    victim.Kill(); // reaped (the tool killed it)
    nlohmann::json figures = nlohmann::json::parse(output, nullptr, false);
    ASSERT_TRUE(figures.is_object()) << output;
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(figures["mode"], "cluster");
    EXPECT_GT(figures["syncs"].get<int>(), 100);
    EXPECT_EQ(figures["unacknowledged"], 0) << "every save was stored in the end";
    EXPECT_EQ(figures["check"]["lost"], 0) << output;
    EXPECT_EQ(figures["check"]["crossed"], 0) << output;
    EXPECT_EQ(figures["check"]["acknowledgedWithoutReplica"], 0) << output;
    EXPECT_GT(figures["failover"]["playersOnKilledMaster"].get<int>(), 0) << output;
    EXPECT_EQ(figures["failover"]["playersNeverSyncedAgain"], 0) << output;
}
#endif

} // namespace
