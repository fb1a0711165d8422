#include "state/CloudSaving.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/services/CloudService.h"
#include "platform/storage/JsonStringArray.h"
#include "platform/storage/PlayerPrefs.h"
#include "state/VarKeeper.h"

void CloudSaving::ResetStatics() {
    instance = {};
}

void CloudSaving::Awake() {
    if (instance && instance.get() != this) {
        Object::Destroy(gameObject());
        return;
    }
    instance = this;
    LoadCounter();
    externalProgressCounter = INT_MAX;
    RefreshSnapshot();
    std::vector<std::string> owned = VarKeeper::GetInVehicleIds();
    if (availableCars.size() < owned.size()) availableCars = owned;
    Object::DontDestroyOnLoad(gameObject());
}

void CloudSaving::OnEnable() {
    if (instance.get() != this || subscribed_) return;
    CloudService& cloud = CloudService::instance();
    cloud.onUserChanged.Subscribe(this, [] {});
    cloud.onSavedDataChange.Subscribe(
        this, [this](const std::vector<std::string>& keys) { OnSavedDataChange(keys); });
    cloud.onSynchronizeComplete.Subscribe(this, [this](bool ok) { OnSynchronizeComplete(ok); });
    subscribed_ = true;
}

void CloudSaving::OnDisable() {
    if (!subscribed_) return;
    CloudService& cloud = CloudService::instance();
    cloud.onUserChanged.Unsubscribe(this);
    cloud.onSavedDataChange.Unsubscribe(this);
    cloud.onSynchronizeComplete.Unsubscribe(this);
    subscribed_ = false;
}

void CloudSaving::Start() {
    if (instance.get() != this) return;
    if (CloudService::instance().IsAvailable()) CloudService::instance().Synchronize();
}

void CloudSaving::RefreshSnapshot() {
    playerLevel = VarKeeper::GetPlayerLvl();
    playerExp = static_cast<std::int64_t>(VarKeeper::GetPlayerExp());
    totalMoney = VarKeeper::GetPlayerMoney();
    totalTofu = VarKeeper::GetTotalTofu();
    officeLevel = VarKeeper::GetOfficeLevel();
    tofuLevel = VarKeeper::GetTofuLevel();
    storageLevel = VarKeeper::GetStorageLevel();
    garageLevel = VarKeeper::GetGarageLevel();
}

void CloudSaving::RefreshCars() {
    availableCars = VarKeeper::GetInVehicleIds();
}

void CloudSaving::SaveCounter() {
    PlayerPrefs::SetInt(progressCounterPrefName, progressCounter);
}

void CloudSaving::LoadCounter() {
    int stored = PlayerPrefs::GetInt(progressCounterPrefName, 1);
    progressCounter = std::clamp(stored, 1, kCounterLimit);
    if (progressCounter != stored)
        Debug::LogWarning("Cloud save: the stored progress counter " + std::to_string(stored) +
                          " is out of range; using " + std::to_string(progressCounter));
}

void CloudSaving::AdvanceCounter() {
    // Held below the largest int: the counter must never wrap, and must stay comparable with the
    // cloud's (which the largest int never beats, see CounterFromCloud).
    if (progressCounter < kCounterLimit) ++progressCounter;
    SaveCounter();
}

int CloudSaving::CounterFromCloud(std::int64_t cloudCounter) {
    if (cloudCounter >= 0 && cloudCounter <= kCounterLimit) return static_cast<int>(cloudCounter);
    // No device counts that far (or below zero): the cloud's counter is damaged, and any progress made
    // here is worth more than it.
    Debug::LogWarning("Cloud save: the cloud's progress counter " + std::to_string(cloudCounter) +
                      " is out of range; taking it as 0");
    return 0;
}

void CloudSaving::TakeRestoredCounter() {
    if (!restoredCounter_) return;
    progressCounter = *restoredCounter_;
    externalProgressCounter = *restoredCounter_;
    restoredCounter_.reset();
    SaveCounter();
}

void CloudSaving::OnSynchronizeComplete(bool success) {
    if (!success) {
        saveRestored = false;
        return;
    }
    CloudService& cloud = CloudService::instance();
    synced = true;
    restoredCounter_.reset(); // a counter kept for an earlier restore that was never applied
    externalProgressCounter = CounterFromCloud(cloud.GetLong(csProgressCounterLongKey));
    if (progressCounter > externalProgressCounter) {
        RefreshSnapshot();
        RefreshCars();
    } else if (doRestore) {
        // The cloud's counter becomes this device's only when the restore is applied: a restore that is
        // refused must leave the counter too, or the next save would overwrite the very cloud save the
        // player wanted back.
        restoredCounter_ = externalProgressCounter;
        playerLevel = cloud.GetLong(csPlayerLevelKey);
        playerExp = cloud.GetLong(csPlayerExpKey);
        totalMoney = cloud.GetLong(csTotalMoneyKey);
        totalTofu = cloud.GetLong(csTotalTofuKey);
        officeLevel = cloud.GetLong(csOfficeLevelKey);
        tofuLevel = cloud.GetLong(csTofuLevelKey);
        storageLevel = cloud.GetLong(csStorageLevelKey);
        garageLevel = cloud.GetLong(csGarageLevelKey);
        std::string cars = cloud.GetString(csAvailableCarsKey);
        try {
            availableCars = cars.empty() ? std::vector<std::string>{} : JsonStringArray::Read(cars);
        } catch (const std::invalid_argument&) {
            // A damaged list restores no cars rather than stopping the restore; the restore keeps the
            // owned cars when the list is empty.
            Debug::LogWarning("Cloud save: the car list in the cloud is not a list of names");
            availableCars.clear();
        }
        doRestore = false;
    }
    saveRestored = true;
}

void CloudSaving::WriteSnapshotToCloud() {
    CloudService& cloud = CloudService::instance();
    cloud.SetLong(csPlayerExpKey, playerExp);
    cloud.SetLong(csPlayerLevelKey, playerLevel);
    cloud.SetLong(csTotalMoneyKey, totalMoney);
    cloud.SetLong(csTotalTofuKey, totalTofu);
    cloud.SetLong(csOfficeLevelKey, officeLevel);
    cloud.SetLong(csTofuLevelKey, tofuLevel);
    cloud.SetLong(csStorageLevelKey, storageLevel);
    cloud.SetLong(csGarageLevelKey, garageLevel);
}

void CloudSaving::SetCloudVars() {
    AdvanceCounter();
    if (!synced || progressCounter <= externalProgressCounter) return;
    CloudService& cloud = CloudService::instance();
    cloud.SetLong(csProgressCounterLongKey, progressCounter);
    RefreshSnapshot();
    WriteSnapshotToCloud();
    RefreshCars();
    if (!availableCars.empty()) cloud.SetString(csAvailableCarsKey, JsonStringArray::Write(availableCars));
}

void CloudSaving::OnSavedDataChange(const std::vector<std::string>& changedKeys) {
    CloudService& cloud = CloudService::instance();
    for (const std::string& key : changedKeys) {
        if (key != csProgressCounterLongKey) continue;
        int c = CounterFromCloud(cloud.GetLong(csProgressCounterLongKey));
        if (c < progressCounter) {
            // This device has made more progress: its snapshot goes back over the cloud.
            externalProgressCounter = progressCounter;
            cloud.SetLong(csProgressCounterLongKey, progressCounter);
            WriteSnapshotToCloud();
            if (!availableCars.empty())
                cloud.SetString(csAvailableCarsKey, JsonStringArray::Write(availableCars));
        } else {
            // The other device wins: its values are written again as the cloud holds them, which settles
            // the change in its favour. Local progress is not touched.
            externalProgressCounter = c;
            RewriteCloudValues();
        }
    }
}

void CloudSaving::RewriteCloudValues() {
    // The service sends only values that differ from what the cloud holds, so settling in the cloud's
    // favour costs no write and no notice: the devices do not answer each other without end. A key the
    // cloud does not hold is left out rather than written as 0.
    CloudService& cloud = CloudService::instance();
    for (const char* k :
         {csProgressCounterLongKey, csPlayerExpKey, csPlayerLevelKey, csTotalMoneyKey, csTotalTofuKey,
          csOfficeLevelKey, csTofuLevelKey, csStorageLevelKey, csGarageLevelKey})
        if (cloud.Contains(k)) cloud.SetLong(k, cloud.GetLong(k));
    if (std::string cars = cloud.GetString(csAvailableCarsKey); !cars.empty())
        cloud.SetString(csAvailableCarsKey, cars);
}

void CloudSaving::ShowWaitScreen() {
    if (waitScreen) waitScreen->SetActive(true);
}

void CloudSaving::HideWaitScreen() {
    if (waitScreen) waitScreen->SetActive(false);
}
