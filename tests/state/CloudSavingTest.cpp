#include <gtest/gtest.h>

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/services/CloudService.h"
#include "platform/services/DirectoryCloudBackend.h"
#include "platform/storage/JsonStringArray.h"
#include "platform/storage/PlayerPrefs.h"
#include "state/CloudSaving.h"
#include "state/StateFixture.h"
#include "support/TempDirectory.h"

namespace {

// The progress stores plus the cloud copy, on a cloud directory that a second device shares.
class CloudSavingTest : public StateTest {
protected:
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
        CloudService::instance().Flush();
        Engine::Frame();
        CloudService::instance().Flush();
        Engine::Frame();
    }
    CloudValues Cloud() { return otherDevice_.ReadAll().value(); }
    void SetCloudCounter(std::int64_t c) {
        ASSERT_TRUE(otherDevice_.Write(CloudSaving::csProgressCounterLongKey, CloudValue::Long(c)));
    }

    TempDirectory cloudDir_;
    DirectoryCloudBackend otherDevice_{cloudDir_.path(), "p"};
};

TEST_F(CloudSavingTest, ASecondDeviceBehindTheCloudPushesNothingUntilItPassesTheCloudsCounter) {
    SetCloudCounter(40);
    ASSERT_TRUE(otherDevice_.Write(CloudSaving::csTotalMoneyKey, CloudValue::Long(99999)));
    CloudSaving& saving = Start();
    EXPECT_TRUE(saving.synced);
    EXPECT_EQ(saving.externalProgressCounter, 40);

    for (int i = 0; i < 39; ++i)
        saving.SetCloudVars(); // 2 .. 40: not ahead yet
    Settle();
    EXPECT_EQ(saving.progressCounter, 40);
    EXPECT_EQ(PlayerPrefs::GetInt("progressCounter"), 40);
    EXPECT_EQ(Cloud().at(CloudSaving::csTotalMoneyKey), CloudValue::Long(99999));

    saving.SetCloudVars(); // 41 passes the cloud
    Settle();
    CloudValues cloud = Cloud();
    EXPECT_EQ(cloud.at(CloudSaving::csProgressCounterLongKey), CloudValue::Long(41));
    EXPECT_EQ(cloud.at(CloudSaving::csTotalMoneyKey), CloudValue::Long(VarKeeper::GetPlayerMoney()));
    EXPECT_EQ(cloud.at(CloudSaving::csPlayerLevelKey), CloudValue::Long(1));
    EXPECT_EQ(cloud.at(CloudSaving::csAvailableCarsKey),
              CloudValue::String(JsonStringArray::Write(VarKeeper::GetInVehicleIds())));
}

TEST_F(CloudSavingTest, ARestoreCopiesTheCloudAndTakesItsCounter) {
    SetCloudCounter(40);
    for (auto [key, value] : {std::pair{CloudSaving::csPlayerLevelKey, 7}, {CloudSaving::csPlayerExpKey, 123},
                              {CloudSaving::csTotalMoneyKey, 4321}, {CloudSaving::csTotalTofuKey, 17},
                              {CloudSaving::csOfficeLevelKey, 3}, {CloudSaving::csTofuLevelKey, 4},
                              {CloudSaving::csStorageLevelKey, 5}, {CloudSaving::csGarageLevelKey, 2}})
        ASSERT_TRUE(otherDevice_.Write(key, CloudValue::Long(value)));
    ASSERT_TRUE(otherDevice_.Write(CloudSaving::csAvailableCarsKey, CloudValue::String(R"(["carina","hatch"])")));
    CloudSaving& saving = Start();
    EXPECT_EQ(saving.GetPlayerLevel(), 1) << "cloud values are never taken without a restore";

    saving.doRestore = true;
    saving.SetSaveRestoredFlag(false);
    CloudService::instance().Synchronize();
    Settle();
    EXPECT_TRUE(saving.saveRestored);
    EXPECT_FALSE(saving.doRestore);
    EXPECT_EQ(saving.progressCounter, 1) << "the counter waits for the restore to be applied";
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

TEST_F(CloudSavingTest, ARestoreOnTheDeviceAheadOfTheCloudKeepsItsOwnValues) {
    SetCloudCounter(3);
    ASSERT_TRUE(otherDevice_.Write(CloudSaving::csTotalMoneyKey, CloudValue::Long(1)));
    PlayerPrefs::SetInt("progressCounter", 12);
    CloudSaving& saving = Start();
    saving.doRestore = true;
    CloudService::instance().Synchronize();
    Settle();
    EXPECT_TRUE(saving.saveRestored);
    EXPECT_EQ(saving.progressCounter, 12);
    EXPECT_EQ(saving.GetTotalMoney(), VarKeeper::GetPlayerMoney());
}

TEST_F(CloudSavingTest, AChangeNoticeWithALowerCloudCounterWritesThisDeviceBack) {
    PlayerPrefs::SetInt("progressCounter", 12);
    CloudSaving& saving = Start();
    SetCloudCounter(9);
    ASSERT_TRUE(otherDevice_.Write(CloudSaving::csTotalMoneyKey, CloudValue::Long(5)));
    Settle(); // the notice arrives
    CloudValues cloud = Cloud();
    EXPECT_EQ(saving.externalProgressCounter, 12);
    EXPECT_EQ(cloud.at(CloudSaving::csProgressCounterLongKey), CloudValue::Long(12));
    EXPECT_EQ(cloud.at(CloudSaving::csTotalMoneyKey), CloudValue::Long(VarKeeper::GetPlayerMoney()));

    // A notice from a device further ahead leaves local progress alone.
    SetCloudCounter(50);
    Settle();
    EXPECT_EQ(saving.externalProgressCounter, 50);
    EXPECT_EQ(saving.progressCounter, 12);
    EXPECT_EQ(Cloud().at(CloudSaving::csProgressCounterLongKey), CloudValue::Long(50));
}

TEST_F(CloudSavingTest, NothingReachesTheCloudBeforeTheFirstSynchronisation) {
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

} // namespace
