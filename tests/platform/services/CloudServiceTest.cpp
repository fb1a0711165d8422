#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/services/CloudService.h"
#include "platform/services/DirectoryCloudBackend.h"
#include "platform/services/RedisCloudBackend.h"
#include "support/EngineFixture.h"
#include "support/RedisServer.h"
#include "support/TempDirectory.h"

namespace {

enum class Store { Directory, Redis };

std::string StoreName(const testing::TestParamInfo<Store>& info) {
    return info.param == Store::Directory ? "Directory" : "Redis";
}

// Both stores must behave the same to the game: this device is the installed service, the player's other
// device talks to the same store through a backend of its own.
class CloudContractTest : public EngineTest, public testing::WithParamInterface<Store> {
protected:
    static void SetUpTestSuite() { redis_ = std::make_unique<RedisServer>(); }
    static void TearDownTestSuite() { redis_.reset(); }

    void SetUp() override {
        EngineTest::SetUp();
        player_ = "player" + std::to_string(next_++);
        if (GetParam() == Store::Redis) redis_->AddPlayer(player_, "secret-" + player_);
        CloudService::InstallBackend(MakeBackend());
        ASSERT_TRUE(CloudService::instance().IsAvailable());
        CloudService::instance().onSavedDataChange.Subscribe([this](const std::vector<std::string>& keys) {
            changed_.insert(changed_.end(), keys.begin(), keys.end());
        });
        CloudService::instance().onSynchronizeComplete.Subscribe([this](bool ok) { syncs_.push_back(ok); });
        other_ = MakeBackend();
        std::string error;
        ASSERT_TRUE(other_->Open(error)) << error;
    }

    std::unique_ptr<CloudBackend> MakeBackend() {
        if (GetParam() == Store::Directory)
            return std::make_unique<DirectoryCloudBackend>(dir_.path(), player_);
        std::string error;
        auto address = RedisAddress::Parse(redis_->Url(player_, "secret-" + player_), error);
        return std::make_unique<RedisCloudBackend>(*address, "device-" + std::to_string(next_++));
    }

    // Lets the service finish its work and raises what arrived, as the next frame would.
    void Settle() {
        CloudService::instance().Flush();
        CloudService::instance().DeliverEvents();
    }

    // Settles until the changes of the other device have arrived: a server hands a change notice to its
    // listeners on its own time.
    void SettleUntilChanged(std::size_t count) {
        for (int attempt = 0; attempt < 200 && changed_.size() < count; ++attempt) {
            Settle();
            if (changed_.size() < count) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    static inline std::unique_ptr<RedisServer> redis_;
    static inline int next_ = 0;
    TempDirectory dir_;
    std::string player_;
    std::unique_ptr<CloudBackend> other_;
    std::vector<std::string> changed_;
    std::vector<bool> syncs_;
};

TEST_P(CloudContractTest, ValuesWrittenHereReachTheOtherDeviceAndBack) {
    CloudService& cloud = CloudService::instance();
    cloud.SetLong("progressCounterLong", 41);
    cloud.SetLong("big", 1LL << 40);
    cloud.SetString("availableCars", R"(["toyota_carina","hatch"])");
    EXPECT_EQ(cloud.GetLong("progressCounterLong"), 41); // the copy holds a write at once
    Settle();
    EXPECT_TRUE(changed_.empty()) << "a device is not told of its own writes";

    std::optional<CloudValues> seen = other_->ReadAll();
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->at("progressCounterLong"), CloudValue::Long(41));
    EXPECT_EQ(seen->at("big"), CloudValue::Long(1LL << 40));
    EXPECT_EQ(seen->at("availableCars"), CloudValue::String(R"(["toyota_carina","hatch"])"));

    // A value the other device writes is in this device's copy after a synchronisation.
    ASSERT_TRUE(other_->Write("playerLevel", CloudValue::Long(7)));
    cloud.Synchronize();
    Settle();
    EXPECT_EQ(syncs_, std::vector<bool>{true});
    EXPECT_EQ(cloud.GetLong("playerLevel"), 7);
    // Missing keys and keys of the other kind read as empty.
    EXPECT_EQ(cloud.GetLong("missing"), 0);
    EXPECT_EQ(cloud.GetString("missing"), "");
    EXPECT_EQ(cloud.GetLong("availableCars"), 0);
    EXPECT_EQ(cloud.GetString("playerLevel"), "");
}

TEST_P(CloudContractTest, ChangesByTheOtherDeviceArriveAsChangedElsewhere) {
    CloudService& cloud = CloudService::instance();
    cloud.Synchronize();
    Settle();
    ASSERT_TRUE(other_->Write("progressCounterLong", CloudValue::Long(40)));
    ASSERT_TRUE(other_->Write("totalMoney", CloudValue::Long(5000)));
    SettleUntilChanged(2);
    EXPECT_EQ(changed_, (std::vector<std::string>{"progressCounterLong", "totalMoney"}));
    EXPECT_EQ(cloud.GetLong("progressCounterLong"), 40);
    EXPECT_EQ(cloud.GetLong("totalMoney"), 5000);

    // The other device reads this device's later write, and is not confused by it.
    cloud.SetLong("totalMoney", 6000);
    Settle();
    CloudValues seen;
    for (int attempt = 0; attempt < 200 && !seen.count("totalMoney"); ++attempt) {
        seen.merge(other_->PollChanges());
        if (!seen.count("totalMoney")) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(seen.at("totalMoney"), CloudValue::Long(6000));
}

TEST_P(CloudContractTest, AWriteMadeWhileASynchronisationIsUnderwayIsKept) {
    CloudService& cloud = CloudService::instance();
    ASSERT_TRUE(other_->Write("totalTofu", CloudValue::Long(3)));
    cloud.Synchronize();
    cloud.SetLong("totalTofu", 9); // after the synchronisation was asked for: the store's older value loses
    Settle();
    EXPECT_EQ(cloud.GetLong("totalTofu"), 9);
    EXPECT_EQ(other_->ReadAll()->at("totalTofu"), CloudValue::Long(9));
}

INSTANTIATE_TEST_SUITE_P(Stores, CloudContractTest, testing::Values(Store::Directory, Store::Redis),
                         StoreName);

class CloudServiceTest : public EngineTest {};

TEST_F(CloudServiceTest, WithoutAStoreNothingIsAvailableAndSynchronisationsFailOnTheNextFrame) {
    ASSERT_TRUE(CloudService::Install("none"));
    CloudService& cloud = CloudService::instance();
    EXPECT_FALSE(cloud.IsAvailable());
    std::vector<bool> syncs;
    cloud.onSynchronizeComplete.Subscribe([&](bool ok) { syncs.push_back(ok); });
    cloud.Synchronize();
    EXPECT_TRUE(syncs.empty()) << "the answer comes on the frame loop, never inside the call";
    Engine::Frame();
    EXPECT_EQ(syncs, std::vector<bool>{false});
    cloud.SetLong("k", 3);
    EXPECT_EQ(cloud.GetLong("k"), 3);
}

TEST_F(CloudServiceTest, SettingsAreCheckedBeforeAnyStoreIsUsed) {
    struct Case {
        const char* setting;
        bool valid;
    };
    const Case cases[] = {
        {"none", true},
        {"dir:/tmp/cloud", true},
        {"dir:", false},
        {"redis://127.0.0.1:6379", true},
        {"redis://alice:pw@localhost:7000", true},
        {"redis://[::1]:7000", true},
        {"redis://alice@localhost:7000", false},
        {"redis://localhost", false},
        {"redis://localhost:0", false},
        {"redis://localhost:70000", false},
        {"redis://localhost:12ab", false},
        {"http://localhost:80", false},
        {"", false},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(CloudService::IsValidSetting(c.setting, error), c.valid) << c.setting;
        if (!c.valid) {
            EXPECT_FALSE(error.empty()) << c.setting;
            EXPECT_EQ(error.find("pw"), std::string::npos) << "errors never quote a password";
        }
    }
    std::string error;
    std::optional<RedisAddress> a = RedisAddress::Parse("redis://alice:p:w@host.example:7000", error);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->user, "alice");
    EXPECT_EQ(a->password, "p:w");
    EXPECT_EQ(a->host, "host.example");
    EXPECT_EQ(a->port, 7000);
}

TEST_F(CloudServiceTest, DirectoryStoreRefusesUnsafePlayerNamesAndSetsADamagedFileAside) {
    TempDirectory dir;
    for (const char* name : {"../x", "a/b", ".hidden", "", "bad name"}) {
        DirectoryCloudBackend store(dir.path(), name);
        std::string error;
        EXPECT_FALSE(store.Open(error)) << name;
    }
    {
        std::FILE* f = std::fopen((dir.path() / "p.json").c_str(), "w");
        std::fputs("{not json", f);
        std::fclose(f);
    }
    DirectoryCloudBackend store(dir.path(), "p");
    std::string error;
    ASSERT_TRUE(store.Open(error)) << error;
    EXPECT_TRUE(store.ReadAll()->empty());
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "p.json.damaged"));
    EXPECT_TRUE(store.Write("k", CloudValue::Long(1)));
    EXPECT_EQ(store.ReadAll()->at("k"), CloudValue::Long(1));
}

TEST(DirectoryCloudFileTest, OnlyAWellFormedSaveIsReadAndEveryOtherIsRefusedWithoutThrowing) {
    CloudValues saved = {{"playerLevel", CloudValue::Long(3)},
                         {"availableCars", CloudValue::String("[\"toyota_carina\"]")}};
    EXPECT_EQ(DirectoryCloudBackend::Decode(DirectoryCloudBackend::Encode(saved)), saved);
    for (const char* text : {
             "",
             "{not json",
             "[1]",
             R"({"values":{}})",
             R"({"format":{},"values":{}})",
             R"({"format":1,"format":{"values":{}},"values":{}})",
             R"({"format":"1","values":{}})",
             R"({"format":null,"values":{}})",
             R"({"format":2,"values":{}})",
             R"({"format":1})",
             R"({"format":1,"values":[]})",
             R"({"format":1,"values":{"playerLevel":3}})",
             R"({"format":1,"values":{"playerLevel":{"long":"3"}}})",
             R"({"format":1,"values":{"playerLevel":{"lonG":3}}})",
         }) {
        std::optional<CloudValues> values;
        EXPECT_NO_THROW(values = DirectoryCloudBackend::Decode(text)) << text;
        EXPECT_FALSE(values) << text;
    }
}

class RedisCloudTest : public EngineTest {
protected:
    RedisServer redis;
};

TEST_F(RedisCloudTest, APlayerCanReachOnlyTheirOwnValuesAndChannel) {
    redis.AddPlayer("alice", "alice-pw");
    redis.AddPlayer("bob", "bob-pw");
    RedisConnection alice;
    std::string error;
    ASSERT_TRUE(alice.Connect("127.0.0.1", redis.port(), std::chrono::milliseconds(500), error)) << error;
    ASSERT_TRUE(alice.Authenticate("alice", "alice-pw", error)) << error;
    EXPECT_FALSE(alice.Command({"HSET", RedisCloudBackend::HashKey("alice"), "k", "l:1"})->isError());
    EXPECT_TRUE(alice.Command({"HGETALL", RedisCloudBackend::HashKey("bob")})->isError());
    EXPECT_TRUE(alice.Command({"HSET", RedisCloudBackend::HashKey("bob"), "k", "l:1"})->isError());
    EXPECT_TRUE(alice.Command({"PUBLISH", RedisCloudBackend::ChannelName("bob"), "x"})->isError());
    EXPECT_TRUE(alice.Command({"KEYS", "*"})->isError());
    EXPECT_TRUE(redis.Admin({"HGETALL", RedisCloudBackend::HashKey("bob")}).elements.empty());
}

TEST_F(RedisCloudTest, ARefusedLoginLeavesTheCloudUnavailableWithoutLoggingThePassword) {
    redis.AddPlayer("alice", "alice-pw");
    ASSERT_TRUE(CloudService::Install("redis://alice:wrong-pw@127.0.0.1:" + std::to_string(redis.port())));
    EXPECT_FALSE(CloudService::instance().IsAvailable());
    bool logged = false;
    for (const std::string& line : Debug::recentLines()) {
        EXPECT_EQ(line.find("wrong-pw"), std::string::npos) << line;
        logged = logged || line.find("refused the login") != std::string::npos;
    }
    EXPECT_TRUE(logged);

    // A server that is not there: unavailable too, soon.
    ASSERT_TRUE(CloudService::Install("redis://alice:pw@127.0.0.1:1"));
    EXPECT_FALSE(CloudService::instance().IsAvailable());
    EXPECT_TRUE(Debug::RecentlyLogged("Connection refused"));
}

TEST_F(RedisCloudTest, ASilentServerTimesOutAtStartAndAFrozenOneIsLeftAtExitWithLogLinesThatSaySo) {
    // A port that takes connections and never answers: the login times out, and the log says timeout.
    int silent = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(silent, 4), 0);
    ASSERT_EQ(::getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length), 0);
    ASSERT_TRUE(CloudService::Install("redis://alice:secret-pw@127.0.0.1:" +
                                      std::to_string(ntohs(address.sin_port))));
    EXPECT_FALSE(CloudService::instance().IsAvailable());
    EXPECT_TRUE(Debug::RecentlyLogged("timed out"));
    EXPECT_FALSE(Debug::RecentlyLogged("connection closed"));
    ::close(silent);

    // A server that froze after the login: the writes still queued at exit are given up, and said so.
    redis.AddPlayer("alice", "alice-pw");
    ASSERT_TRUE(CloudService::Install(redis.Url("alice", "alice-pw")));
    ASSERT_TRUE(CloudService::instance().IsAvailable());
    redis.Freeze();
    CloudService::instance().SetLong("progressCounterLong", 9);
    CloudService::instance().SetLong("totalMoney", 10);
    CloudService::Reset();
    redis.Thaw();
    EXPECT_TRUE(Debug::RecentlyLogged("closing with 2 values not stored ("));
    EXPECT_TRUE(Debug::RecentlyLogged("timed out waiting for the server"));
    for (const std::string& line : Debug::recentLines())
        EXPECT_EQ(line.find("pw"), std::string::npos) << line;
}

TEST_F(RedisCloudTest, AHashOfManyFieldsIsReadWhole) {
    // A reply of several megabytes comes in many chunks; each is read once.
    redis.AddPlayer("alice", "alice-pw");
    const std::string hash = RedisCloudBackend::HashKey("alice");
    constexpr int kFields = 400'000;
    std::vector<std::string> command = {"HSET", hash};
    for (int i = 0; i < kFields; ++i) {
        command.push_back("k" + std::to_string(i));
        command.push_back("l:" + std::to_string(i));
        if (command.size() >= 20'000 || i == kFields - 1) {
            redis.Admin(command);
            command = {"HSET", hash};
        }
    }
    std::string error;
    RedisCloudBackend device(*RedisAddress::Parse(redis.Url("alice", "alice-pw"), error), "phone");
    ASSERT_TRUE(device.Open(error)) << error;
    std::optional<CloudValues> values = device.ReadAll();
    ASSERT_TRUE(values);
    EXPECT_EQ(values->size(), static_cast<std::size_t>(kFields));
    EXPECT_EQ(values->at("k399999"), CloudValue::Long(399999));
}

} // namespace
