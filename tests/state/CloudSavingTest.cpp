/*
 * Drives the CloudSaving component against a cloud directory that a second backend, playing
 * another device, reads and writes directly. Progress counters decide who wins: a device pushes
 * its save when its own counter is above the cloud's, and a restore takes the cloud's values when
 * the cloud is ahead and they pass the checks. A test usually prepares the cloud and the stored
 * counter first, because starting the component runs the first synchronisation, and then settles
 * the service before looking at the result. The last fixture puts two real processes on one Redis
 * server and counts their writes.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/services/CloudService.h"
#include "platform/services/DirectoryCloudBackend.h"
#include "platform/storage/JsonStringArray.h"
#include "platform/storage/PlayerPrefs.h"
#include "state/CloudSaving.h"
#include "state/ProgressRules.h"
#include "state/StateFixture.h"
#include "state/TextKeeper.h"
#include "support/RedisServer.h"
#include "support/TempDirectory.h"

namespace {

// The progress stores plus the cloud copy, on a cloud directory that a second device shares.
class CloudSavingTest : public StateTest {
protected:
    // Two backends are opened on the same directory and player, one owned by the service and one
    // held by the test, so what the component writes can be checked without going through the
    // service.
    void SetUp() override {
        StateTest::SetUp();
        CloudService::InstallBackend(std::make_unique<DirectoryCloudBackend>(cloudDir_.path(), "p"));
        std::string error;
        ASSERT_TRUE(otherDevice_.Open(error)) << error;
    }

    // The start-up scene's stores and cloud component, then the first frame (its synchronisation).
    CloudSaving& Start() {
        CreateStores();
        auto& saving = GameObject::Create("CloudSaving").AddComponent<CloudSaving>();
        Settle();
        return saving;
    }
    // The service's answers arrive with the next frame.
    void Settle() {
        // The round runs twice because an answer handled in the first frame can itself make the
        // component write, as when it replies to a lower cloud counter. The second flush and frame
        // carry that write through before a test reads the cloud.
        CloudService::instance().Flush();
        Engine::Frame();
        CloudService::instance().Flush();
        Engine::Frame();
    }
    CloudValues Cloud() { return otherDevice_.ReadAll().value(); }
    // ASSERT_TRUE inside a helper leaves the helper, not the test that called it: a failed write
    // is reported, but the test runs on with the old cloud counter.
    void SetCloudCounter(std::int64_t c) {
        ASSERT_TRUE(otherDevice_.Write(CloudSaving::csProgressCounterLongKey, CloudValue::Long(c)));
    }

    // Must stay declared before otherDevice_, whose initialiser uses this path; members are built
    // in declaration order and destroyed in reverse.
    TempDirectory cloudDir_;
    DirectoryCloudBackend otherDevice_{cloudDir_.path(), "p"};
};

TEST_F(CloudSavingTest, ASecondDeviceBehindTheCloudPushesNothingUntilItPassesTheCloudsCounter) {
    SetCloudCounter(40);
    ASSERT_TRUE(otherDevice_.Write(CloudSaving::csTotalMoneyKey, CloudValue::Long(99999)));
    CloudSaving& saving = Start();
    EXPECT_TRUE(saving.synced);
    EXPECT_EQ(saving.externalProgressCounter, 40);

    // With nothing stored the counter starts at 1, so 39 saves bring it to 40. That only equals
    // the cloud's counter, and a push needs a higher one.
    for (int i = 0; i < 39; ++i)
        saving.SetCloudVars(); // 2 .. 40: not ahead yet
    Settle();
    EXPECT_EQ(saving.progressCounter, 40);
    // The counter is stored on the device even while nothing is pushed, so progress made behind
    // the cloud still counts after a restart.
    EXPECT_EQ(PlayerPrefs::GetInt("progressCounter"), 40);
    EXPECT_EQ(Cloud().at(CloudSaving::csTotalMoneyKey), CloudValue::Long(99999));

    saving.SetCloudVars(); // 41 passes the cloud
    Settle();
    // The push carries the whole save along with the counter: the other device's 99999 gives way
    // to the local money, and level and cars are written as well.
    CloudValues cloud = Cloud();
    EXPECT_EQ(cloud.at(CloudSaving::csProgressCounterLongKey), CloudValue::Long(41));
    EXPECT_EQ(cloud.at(CloudSaving::csTotalMoneyKey), CloudValue::Long(VarKeeper::GetPlayerMoney()));
    EXPECT_EQ(cloud.at(CloudSaving::csPlayerLevelKey), CloudValue::Long(1));
    EXPECT_EQ(cloud.at(CloudSaving::csAvailableCarsKey),
              CloudValue::String(JsonStringArray::Write(VarKeeper::GetInVehicleIds())));
}

TEST_F(CloudSavingTest, ARestoreCopiesTheCloudAndTakesItsCounter) {
    SetCloudCounter(40);
    // The numbers all differ, so a value restored into the wrong field would show up below. Naming
    // std::pair in the first entry fixes the element type for the plain braces after it.
    for (auto [key, value] : {std::pair{CloudSaving::csPlayerLevelKey, 7},
                              {CloudSaving::csPlayerExpKey, 123},
                              {CloudSaving::csTotalMoneyKey, 4321},
                              {CloudSaving::csTotalTofuKey, 17},
                              {CloudSaving::csOfficeLevelKey, 3},
                              {CloudSaving::csTofuLevelKey, 4},
                              {CloudSaving::csStorageLevelKey, 5},
                              {CloudSaving::csGarageLevelKey, 2}})
        ASSERT_TRUE(otherDevice_.Write(key, CloudValue::Long(value)));
    // Both names have to be cars the game has, since a restore with an unknown car is refused.
    ASSERT_TRUE(
        otherDevice_.Write(CloudSaving::csAvailableCarsKey, CloudValue::String(R"(["carina","hatch"])")));
    CloudSaving& saving = Start();
    EXPECT_EQ(saving.GetPlayerLevel(), 1) << "cloud values are never taken without a restore";

    // The request is only a flag; the answer to the next synchronisation carries it out. It
    // therefore has to be set before Synchronize, and the finished flag cleared, so that the true
    // seen below comes from this restore.
    saving.doRestore = true;
    saving.SetSaveRestoredFlag(false);
    CloudService::instance().Synchronize();
    Settle();
    EXPECT_TRUE(saving.saveRestored);
    EXPECT_FALSE(saving.doRestore);
    EXPECT_EQ(saving.progressCounter, 1) << "the counter waits for the restore to be applied";
    // Restoring has two stages: the values arrive first, and this call then moves the counter from
    // 1 to 40 and stores it. Until then the device still counts as behind the cloud.
    saving.TakeRestoredCounter();
    EXPECT_EQ(saving.progressCounter, 40);
    EXPECT_EQ(PlayerPrefs::GetInt("progressCounter"), 40);
    EXPECT_EQ(saving.GetPlayerLevel(), 7);
    EXPECT_EQ(saving.GetPlayerExp(), 123);
    EXPECT_EQ(saving.GetTotalMoney(), 4321);
    EXPECT_EQ(saving.GetTotalTofu(), 17);
    EXPECT_EQ(saving.GetOfficeLevel(), 3);
    EXPECT_EQ(saving.GetTofuLevel(), 4);
    EXPECT_EQ(saving.GetStorageLevel(), 5);
    EXPECT_EQ(saving.GetGarageLevel(), 2);
    EXPECT_EQ(saving.GetAvailableCars(), (std::vector<std::string>{"carina", "hatch"}));
}

// A restore takes the whole save or nothing. Each case spoils one value in an otherwise complete
// cloud save and expects the reason in the log, with local money, level and counter unchanged.
TEST_F(CloudSavingTest, ARestoreOfAMissingGarbledOrImpossibleValueIsRefusedAndTakesNothing) {
    struct Case {
        const char* what;
        const char* key;
        std::optional<CloudValue> value; // nothing: the key is missing
        const char* logged;
    } cases[] = {
        {"no money", CloudSaving::csTotalMoneyKey, std::nullopt, "has no value under \"totalMoney\""},
        {"money as text", CloudSaving::csTotalMoneyKey, CloudValue::String("lots"),
         "holds no number under \"totalMoney\""},
        {"no level", CloudSaving::csPlayerLevelKey, std::nullopt, "has no value under \"playerLevel\""},
        {"cars as a number", CloudSaving::csAvailableCarsKey, CloudValue::Long(3), "not a list of names"},
        {"cars as garbage", CloudSaving::csAvailableCarsKey, CloudValue::String("[\"carina\""),
         "not a list of names"},
        {"a garage the table does not have", CloudSaving::csGarageLevelKey, CloudValue::Long(99),
         "garage level 99 is outside 1 to 6"},
        {"a car the game does not have", CloudSaving::csAvailableCarsKey,
         CloudValue::String(R"(["carina","rocket"])"), "the car \"rocket\" is not one of the game's"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A cloud of its own for each case, holding a whole save but for the one value.
        TempDirectory cloud;
        DirectoryCloudBackend writer(cloud.path(), "p");
        std::string error;
        ASSERT_TRUE(writer.Open(error)) << error;
        // 40 is ahead of the device's 1, so the restore has cause to look at the cloud's values; a
        // device that is ahead keeps its own.
        ASSERT_TRUE(writer.Write(CloudSaving::csProgressCounterLongKey, CloudValue::Long(40)));
        // Comparing with a std::string compares the text of the keys, not their addresses. The
        // filler 2 has to be acceptable for every number here, for example within the garage's 1
        // to 6.
        for (const char* key :
             {CloudSaving::csPlayerLevelKey, CloudSaving::csPlayerExpKey, CloudSaving::csTotalMoneyKey,
              CloudSaving::csTotalTofuKey, CloudSaving::csOfficeLevelKey, CloudSaving::csTofuLevelKey,
              CloudSaving::csStorageLevelKey, CloudSaving::csGarageLevelKey})
            if (key != std::string(c.key)) {
                ASSERT_TRUE(writer.Write(key, CloudValue::Long(2)));
            }
        if (c.key != std::string(CloudSaving::csAvailableCarsKey)) {
            ASSERT_TRUE(writer.Write(CloudSaving::csAvailableCarsKey, CloudValue::String(R"(["carina"])")));
        }
        // The key under test was left out above, so without a value here it stays missing from the
        // cloud.
        if (c.value) {
            ASSERT_TRUE(writer.Write(c.key, *c.value));
        }
        Engine::Reset();
        // Takes the place of the backend from SetUp before Start creates the component, so that
        // the first synchronisation already reads this case's directory.
        CloudService::InstallBackend(std::make_unique<DirectoryCloudBackend>(cloud.path(), "p"));
        CloudSaving& saving = Start();
        const std::int64_t money = saving.progress.totalMoney;

        // Resetting the log here keeps a message from start-up or an earlier case from satisfying
        // the check below.
        Debug::Reset();
        saving.doRestore = true;
        saving.SetSaveRestoredFlag(false);
        CloudService::instance().Synchronize();
        Settle();
        // saveRestored says that the attempt is over, not that it succeeded; restoreRefused tells
        // the two apart. Code waiting for a restore has to look at both.
        EXPECT_TRUE(saving.saveRestored);
        EXPECT_TRUE(saving.restoreRefused);
        EXPECT_FALSE(saving.doRestore);
        EXPECT_TRUE(Debug::RecentlyLogged(c.logged));
        EXPECT_EQ(saving.progress.totalMoney, money) << "nothing is restored as 0";
        EXPECT_EQ(saving.GetPlayerLevel(), 1);
        EXPECT_EQ(saving.progressCounter, 1) << "the cloud's counter is not taken";
        // The default of 1 lets the check hold whether the counter was stored as 1 or not stored
        // at all.
        EXPECT_EQ(PlayerPrefs::GetInt("progressCounter", 1), 1);
        // The statics outlive the objects. A CloudSaving instance left over from this case would
        // make the next case's component a later copy, which removes itself.
        Engine::Reset();
        VarKeeper::ResetStatics();
        CloudSaving::ResetStatics();
        TextKeeper::ResetStatics();
    }
}

TEST_F(CloudSavingTest, AStoredCounterAtTheLimitIsHeldSoThatCountingOnCannotOverflow) {
    // Stored before Start because the component reads its counter when it starts. Adding one to
    // INT_MAX would be signed overflow, which is undefined in C++, so the value is lowered to the
    // limit on loading and saves no longer raise it.
    PlayerPrefs::SetInt("progressCounter", INT_MAX);
    CloudSaving& saving = Start();
    EXPECT_EQ(saving.progressCounter, CloudSaving::kCounterLimit);
    EXPECT_TRUE(Debug::RecentlyLogged("stored progress counter 2147483647 is out of range"));
    saving.SetCloudVars();
    EXPECT_EQ(saving.progressCounter, CloudSaving::kCounterLimit);
}

TEST_F(CloudSavingTest, ARestoreOnTheDeviceAheadOfTheCloudKeepsItsOwnValues) {
    SetCloudCounter(3);
    ASSERT_TRUE(otherDevice_.Write(CloudSaving::csTotalMoneyKey, CloudValue::Long(1)));
    PlayerPrefs::SetInt("progressCounter", 12);
    CloudSaving& saving = Start();
    saving.doRestore = true;
    CloudService::instance().Synchronize();
    Settle();
    // The restore still reports that it is over although the cloud's 3 is behind the device's 12
    // and nothing was taken; otherwise a caller waiting on the flag would wait on.
    EXPECT_TRUE(saving.saveRestored);
    EXPECT_EQ(saving.progressCounter, 12);
    EXPECT_EQ(saving.GetTotalMoney(), VarKeeper::GetPlayerMoney());
}

TEST_F(CloudSavingTest, AChangeNoticeWithALowerCloudCounterWritesThisDeviceBack) {
    PlayerPrefs::SetInt("progressCounter", 12);
    CloudSaving& saving = Start();
    // 9 is below this device's 12, so the notice is answered with the full local save. The money
    // of 5 is replaced together with the counter, and the component then takes 12 as the cloud's
    // counter.
    SetCloudCounter(9);
    ASSERT_TRUE(otherDevice_.Write(CloudSaving::csTotalMoneyKey, CloudValue::Long(5)));
    Settle(); // the notice arrives
    CloudValues cloud = Cloud();
    EXPECT_EQ(saving.externalProgressCounter, 12);
    EXPECT_EQ(cloud.at(CloudSaving::csProgressCounterLongKey), CloudValue::Long(12));
    EXPECT_EQ(cloud.at(CloudSaving::csTotalMoneyKey), CloudValue::Long(VarKeeper::GetPlayerMoney()));

    // A notice from a device further ahead leaves local progress alone.
    SetCloudCounter(50);
    // With the cloud at 50 the component only notes the new counter. It neither takes the values,
    // which needs a restore, nor writes its own 12 over them.
    Settle();
    EXPECT_EQ(saving.externalProgressCounter, 50);
    EXPECT_EQ(saving.progressCounter, 12);
    EXPECT_EQ(Cloud().at(CloudSaving::csProgressCounterLongKey), CloudValue::Long(50));
}

TEST_F(CloudSavingTest, NothingReachesTheCloudBeforeTheFirstSynchronisation) {
    // Replaces the directory backend before Start, so the component's first synchronisation has no
    // cloud to complete with and synced stays false.
    CloudService::Install("none");
    CloudSaving& saving = Start();
    EXPECT_FALSE(saving.synced);
    saving.SetCloudVars();
    EXPECT_EQ(saving.progressCounter, 2) << "the local counter advances even without a cloud";
    EXPECT_TRUE(Cloud().empty());
}

TEST_F(CloudSavingTest, AnEmptyCarListIsNeverWritten) {
    catalogue.clear(); // no car is owned
    CloudSaving& saving = Start();
    ASSERT_TRUE(VarKeeper::GetInVehicleIds().empty());
    saving.SetCloudVars();
    Settle();
    CloudValues cloud = Cloud();
    // The counter's presence proves that the push took place, so the missing car key comes from
    // the empty list and not from a save that was held back.
    EXPECT_TRUE(cloud.count(CloudSaving::csProgressCounterLongKey));
    EXPECT_FALSE(cloud.count(CloudSaving::csAvailableCarsKey));
}

TEST_F(CloudSavingTest, ALaterCopyRemovesItself) {
    CloudSaving& first = Start();
    GameObject::Create("CloudSaving").AddComponent<CloudSaving>();
    Engine::Frame();
    EXPECT_EQ(CloudSaving::instance.get(), &first);
    EXPECT_EQ(GameObject::Find("CloudSaving"), &first.gameObject());
}

TEST_F(CloudSavingTest, CountersNearTheLimitNeitherWrapNorStopADeviceFromPushing) {
    // A local counter stored at the largest int is held just below it and does not wrap.
    PlayerPrefs::SetInt("progressCounter", INT_MAX);
    CloudSaving& saving = Start();
    EXPECT_EQ(saving.progressCounter, CloudSaving::kCounterLimit);
    saving.SetCloudVars();
    EXPECT_EQ(saving.progressCounter, CloudSaving::kCounterLimit);
    // A counter that had wrapped would be negative here.
    EXPECT_GT(PlayerPrefs::GetInt("progressCounter"), 0);
    Settle();

    // A cloud counter no device can reach (the largest int, beyond 32 bits, below zero) is damaged:
    // progress made here wins over it, instead of never being pushed again.
    for (std::int64_t damaged : {std::int64_t{INT_MAX}, std::int64_t{1} << 40, std::int64_t{-5}}) {
        SCOPED_TRACE(damaged);
        PlayerPrefs::SetInt("progressCounter", 3);
        SetCloudCounter(damaged);
        // The stored 3 has to survive the restart: the new component loads it, one save makes it
        // 4, and 4 is pushed although two of the damaged counters are larger.
        Restart();
        CloudSaving& device = Start();
        device.SetCloudVars();
        Settle();
        EXPECT_EQ(Cloud().at(CloudSaving::csProgressCounterLongKey), CloudValue::Long(4));
    }
}

TEST_F(CloudSavingTest, ARestoreThatIsNeverAppliedLeavesTheCounterForTheNextSave) {
    SetCloudCounter(40);
    ASSERT_TRUE(otherDevice_.Write(CloudSaving::csTotalMoneyKey, CloudValue::Long(4321)));
    PlayerPrefs::SetInt("progressCounter", 7);
    CloudSaving& saving = Start();
    saving.doRestore = true;
    CloudService::instance().Synchronize();
    Settle();
    ASSERT_TRUE(saving.saveRestored);
    // Refused (or timed out): TakeRestoredCounter is not called. The device stays behind the cloud, so its
    // next saves do not overwrite the cloud save the player wanted back.
    saving.SetCloudVars();
    Settle();
    // 7 plus one save is 8, still below 40, so the money of 4321 stays in the cloud for another
    // restore.
    EXPECT_EQ(saving.progressCounter, 8);
    EXPECT_EQ(Cloud().at(CloudSaving::csTotalMoneyKey), CloudValue::Long(4321));
    EXPECT_EQ(Cloud().at(CloudSaving::csProgressCounterLongKey), CloudValue::Long(40));
    // A later synchronisation forgets the counter kept for the restore.
    CloudService::instance().Synchronize();
    Settle();
    // With no restore waiting there is nothing to take, so the counter stays at 8 instead of
    // jumping to 40 without the values that belong to it.
    saving.TakeRestoredCounter();
    EXPECT_EQ(saving.progressCounter, 8);
}

// Two devices of one player online at once on a Redis server: this process and a child of it, each with
// its own progress store and cloud component.
class CloudTwoDevicesTest : public StateTest {
protected:
    // Runs the game's cloud component for `seconds` of real time, a frame every 10 ms; `change` runs once
    // the device has synchronised and `afterChange` seconds before the end.
    void Online(double seconds, double afterChange, const std::function<void(CloudSaving&)>& change) {
        CreateStores();
        auto& saving = GameObject::Create("CloudSaving").AddComponent<CloudSaving>();
        auto start = std::chrono::steady_clock::now();
        // An empty function counts as already run, which lets a device just stay online; calling
        // an empty std::function would throw.
        bool changed = !change;
        for (;;) {
            double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (elapsed > seconds) break;
            // With 12 seconds and 10 after the change, it runs at the first frame past 2 seconds,
            // or later if the device has not synchronised by then. If it never synchronises, the
            // change is not made.
            if (!changed && saving.synced && elapsed > seconds - afterChange) {
                change(saving);
                changed = true;
            }
            Engine::Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
};

TEST_F(CloudTwoDevicesTest, AChangeSettlesInAHandfulOfWritesInsteadOfAnEcho) {
    RedisServer redis;
    redis.AddPlayer("p", "pw");
    const std::string url = redis.Url("p", "pw");
    auto hsets = [&] {
        std::string stats = redis.Admin({"INFO", "commandstats"}).text;
        // The marker is 19 characters long, so the number starts at offset 19 and stoi stops at
        // the first character that is not a digit. Redis lists a command only once it has been
        // called, hence 0 when the entry is absent.
        std::size_t at = stats.find("cmdstat_hset:calls=");
        return at == std::string::npos ? 0 : std::stoi(stats.substr(at + 19));
    };

    // Forked before either side installs its service or creates its stores, so that each process
    // has its own connection and component.
    pid_t tablet = ::fork();
    ASSERT_GE(tablet, 0);
    if (tablet == 0) {
        // The tablet is ahead (counter 5): the phone's change is answered with the tablet's save once.
        Application::SetDataPath(dataDir() / "tablet");
        // Comes after the change of data path, so that the counter of 5 goes into the tablet's own
        // store and not the phone's.
        PlayerPrefs::Reset();
        PlayerPrefs::SetInt("progressCounter", 5);
        CloudService::Install(url);
        // A failed gtest check in the child would not reach the parent's results, so the outcome
        // travels as the exit code.
        bool online = CloudService::instance().IsAvailable();
        // Half a second longer than the phone's run, so the tablet is still there to answer until
        // the phone has finished.
        Online(12.5, 0, {});
        // Done by hand because _exit runs no destructors. Leaving the normal way would also
        // destroy the child's inherited copies of the Redis server object and the fixture.
        CloudService::Reset();
        ::_exit(online ? 0 : 1);
    }
    ASSERT_TRUE(CloudService::Install(url));
    int before = 0;
    Online(12.0, 10.0, [&](CloudSaving& phone) {
        // Read just before the change, so writes made while the two devices were starting up are
        // not counted.
        before = hsets();
        // The extra 500 makes the phone's save distinguishable from the tablet's; both start from
        // the same money.
        VarKeeper::SetPlayerMoney(VarKeeper::GetPlayerMoney() + 500);
        phone.SetCloudVars();
    });
    int writes = hsets() - before;
    int status = 0;
    ::waitpid(tablet, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the tablet was online";
    std::printf("Redis writes (HSET) in the 10 s after one change with two devices online: %d\n", writes);
    // The phone's save, the tablet's answer (it is ahead), and nothing after.
    EXPECT_GE(writes, 2);
    // Leaves room for two writes beyond the expected pair, while devices that kept answering each
    // other for 10 seconds would go past it.
    EXPECT_LE(writes, 4);
    // The phone's one save takes its counter from 1 to 2, below the tablet's 5, so the tablet's
    // answer is the save that remains.
    EXPECT_EQ(CloudService::instance().GetLong(CloudSaving::csProgressCounterLongKey), 5);
    // The cloud holds the tablet's save whole, not the tablet's counter over the phone's money.
    EXPECT_EQ(CloudService::instance().GetLong(CloudSaving::csTotalMoneyKey),
              VarKeeper::GetPlayerMoney() - 500);
    EXPECT_EQ(CloudSaving::instance->externalProgressCounter, 5);
}

} // namespace
