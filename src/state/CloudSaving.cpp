#include "state/CloudSaving.h"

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
    // Held where a billion more steps still fit, so that counting on can never overflow.
    int stored = PlayerPrefs::GetInt(progressCounterPrefName, 1);
    progressCounter = ProgressRules::HoldToRange(stored, 1, ProgressRules::kMaxCounter).value;
    if (progressCounter != stored)
        Debug::LogWarning("Cloud save: stored progress counter " + std::to_string(stored) + " taken as " +
                          std::to_string(progressCounter));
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
    cloud.onSavedDataChange.Subscribe(this, [this](const std::vector<std::string>& keys) { OnSavedDataChange(keys); });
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

void CloudSaving::OnSynchronizeComplete(bool success) {
    if (!success) {
        saveRestored = false;
        return;
    }
    CloudService& cloud = CloudService::instance();
    synced = true;
    externalProgressCounter = static_cast<int>(cloud.GetLong(csProgressCounterLongKey));
    if (progressCounter > externalProgressCounter) {
        RefreshSnapshot();
        RefreshCars();
    } else if (doRestore) {
        doRestore = false;
        // The cloud's values come from outside the game: one that is missing or not a number refuses the
        // whole restore (and the cloud's counter is not taken), rather than restoring it as 0.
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
            progressCounter = externalProgressCounter;
            SaveCounter();
            playerLevel = snapshot->playerLevel;
            playerExp = snapshot->playerExp;
            totalMoney = snapshot->totalMoney;
            totalTofu = snapshot->totalTofu;
            officeLevel = snapshot->officeLevel;
            tofuLevel = snapshot->tofuLevel;
            storageLevel = snapshot->storageLevel;
            garageLevel = snapshot->garageLevel;
            availableCars = snapshot->cars;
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
    progressCounter = ProgressRules::CountOneMore(progressCounter);
    SaveCounter();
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
        std::int64_t c = cloud.GetLong(csProgressCounterLongKey);
        if (c < progressCounter) {
            // This device has made more progress: its snapshot goes back over the cloud.
            externalProgressCounter = progressCounter;
            cloud.SetLong(csProgressCounterLongKey, progressCounter);
            WriteSnapshotToCloud();
            if (!availableCars.empty()) cloud.SetString(csAvailableCarsKey, JsonStringArray::Write(availableCars));
        } else {
            // The other device wins: its values are written again as the cloud holds them, which settles
            // the change in its favour. Local progress is not touched.
            externalProgressCounter = static_cast<int>(c);
            cloud.SetLong(csProgressCounterLongKey, c);
            for (const char* k : {csPlayerExpKey, csPlayerLevelKey, csTotalMoneyKey, csTotalTofuKey, csOfficeLevelKey,
                                  csTofuLevelKey, csStorageLevelKey, csGarageLevelKey})
                cloud.SetLong(k, cloud.GetLong(k));
            if (std::string cars = cloud.GetString(csAvailableCarsKey); !cars.empty())
                cloud.SetString(csAvailableCarsKey, cars);
        }
    }
}

void CloudSaving::ShowWaitScreen() {
    if (waitScreen) waitScreen->SetActive(true);
}

void CloudSaving::HideWaitScreen() {
    if (waitScreen) waitScreen->SetActive(false);
}
