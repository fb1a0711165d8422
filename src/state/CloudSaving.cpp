#include "state/CloudSaving.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/services/CloudService.h"
#include "platform/storage/JsonStringArray.h"
#include "platform/storage/PlayerPrefs.h"
#include "state/TextKeeper.h"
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
    if (progress.cars.size() < owned.size()) progress.cars = owned;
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
    progress.playerLevel = VarKeeper::GetPlayerLvl();
    progress.playerExp = static_cast<std::int64_t>(VarKeeper::GetPlayerExp());
    progress.totalMoney = VarKeeper::GetPlayerMoney();
    progress.totalTofu = VarKeeper::GetTotalTofu();
    progress.officeLevel = VarKeeper::GetOfficeLevel();
    progress.tofuLevel = VarKeeper::GetTofuLevel();
    progress.storageLevel = VarKeeper::GetStorageLevel();
    progress.garageLevel = VarKeeper::GetGarageLevel();
}

void CloudSaving::RefreshCars() {
    progress.cars = VarKeeper::GetInVehicleIds();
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
        doRestore = false;
        // The cloud's values come from outside the game: one that is missing or not a number refuses the
        // whole restore (and the cloud's counter is not taken), rather than restoring it as 0.
        // Even a sound one only offers the counter: it becomes this device's when the player applies the
        // restore, for a restore the player refuses must leave the counter too, or the next save would
        // overwrite the very cloud save the player wanted back.
        std::string problem;
        std::optional<ProgressRules::Snapshot> snapshot = ReadSnapshot(problem);
        if (snapshot) {
            if (std::optional<std::string> impossible =
                    ProgressRules::SnapshotProblem(*snapshot, RestoreLimits())) {
                problem = "the cloud save holds progress the game cannot have: " + *impossible;
                snapshot.reset();
            }
        }
        restoreRefused = !snapshot;
        if (!snapshot) {
            Debug::LogWarning("Cloud save: " + problem + "; nothing is restored");
        } else {
            restoredCounter_ = externalProgressCounter;
            progress = *snapshot;
        }
    }
    saveRestored = true;
}

std::optional<ProgressRules::Snapshot> CloudSaving::ReadSnapshot(std::string& problem) const {
    const CloudService& cloud = CloudService::instance();
    ProgressRules::Snapshot snapshot;
    const std::pair<const char*, std::int64_t*> numbers[] = {
        {csPlayerLevelKey, &snapshot.playerLevel},   {csPlayerExpKey, &snapshot.playerExp},
        {csTotalMoneyKey, &snapshot.totalMoney},     {csTotalTofuKey, &snapshot.totalTofu},
        {csOfficeLevelKey, &snapshot.officeLevel},   {csTofuLevelKey, &snapshot.tofuLevel},
        {csStorageLevelKey, &snapshot.storageLevel}, {csGarageLevelKey, &snapshot.garageLevel}};
    for (auto [key, value] : numbers) {
        std::optional<std::int64_t> number = cloud.TryGetLong(key);
        if (!number) {
            problem = std::string("the cloud save ") +
                      (cloud.HasKey(key) ? "holds no number" : "has no value") + " under \"" + key + "\"";
            return std::nullopt;
        }
        *value = *number;
    }
    // No car list keeps the owned cars; one that is there must be a list of names.
    if (cloud.HasKey(csAvailableCarsKey)) {
        std::optional<std::string> cars = cloud.TryGetString(csAvailableCarsKey);
        try {
            if (!cars) throw std::invalid_argument("not a string");
            if (!cars->empty()) snapshot.cars = JsonStringArray::Read(*cars);
        } catch (const std::invalid_argument&) {
            problem = "the car list in the cloud is not a list of names";
            return std::nullopt;
        }
    }
    return snapshot;
}

ProgressRules::SnapshotLimits CloudSaving::RestoreLimits() {
    ProgressRules::SnapshotLimits limits;
    limits.officeLevels = TextKeeper::GetUpgradeMaxLevel("office");
    limits.tofuLevels = TextKeeper::GetUpgradeMaxLevel("tofu");
    limits.storageLevels = TextKeeper::GetUpgradeMaxLevel("storage");
    limits.garageLevels = TextKeeper::GetUpgradeMaxLevel("garage");
    for (int level = 1; level <= limits.storageLevels; ++level)
        limits.storageCapacities.push_back(
            TextKeeper::TryGetUpgradeInt("storage", "capacity", level).value_or(0));
    if (const Ref<VarKeeper>& store = VarKeeper::instanceRef)
        for (const VarKeeper::Vehicle& v : store->vehicles)
            limits.knownCars.push_back(v.id);
    limits.activeCar = VarKeeper::kFirstVehicle;
    return limits;
}

void CloudSaving::WriteSnapshotToCloud() {
    CloudService& cloud = CloudService::instance();
    cloud.SetLong(csPlayerExpKey, progress.playerExp);
    cloud.SetLong(csPlayerLevelKey, progress.playerLevel);
    cloud.SetLong(csTotalMoneyKey, progress.totalMoney);
    cloud.SetLong(csTotalTofuKey, progress.totalTofu);
    cloud.SetLong(csOfficeLevelKey, progress.officeLevel);
    cloud.SetLong(csTofuLevelKey, progress.tofuLevel);
    cloud.SetLong(csStorageLevelKey, progress.storageLevel);
    cloud.SetLong(csGarageLevelKey, progress.garageLevel);
}

void CloudSaving::SetCloudVars() {
    AdvanceCounter();
    if (!synced || progressCounter <= externalProgressCounter) return;
    CloudService& cloud = CloudService::instance();
    cloud.SetLong(csProgressCounterLongKey, progressCounter);
    RefreshSnapshot();
    WriteSnapshotToCloud();
    RefreshCars();
    if (!progress.cars.empty()) cloud.SetString(csAvailableCarsKey, JsonStringArray::Write(progress.cars));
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
            if (!progress.cars.empty())
                cloud.SetString(csAvailableCarsKey, JsonStringArray::Write(progress.cars));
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
        if (cloud.HasKey(k)) cloud.SetLong(k, cloud.GetLong(k));
    if (std::string cars = cloud.GetString(csAvailableCarsKey); !cars.empty())
        cloud.SetString(csAvailableCarsKey, cars);
}

void CloudSaving::ShowWaitScreen() {
    if (waitScreen) waitScreen->SetActive(true);
}

void CloudSaving::HideWaitScreen() {
    if (waitScreen) waitScreen->SetActive(false);
}
