#pragma once
// Keeps a copy of the player's progress in the cloud so it can be restored on another device or after a
// reinstall. Each event that changes progress pushes it; a progress counter settles which device wins: the
// side that has made more progress steps. Cloud values reach the game only through a restore the player
// asks for in the settings, served from the snapshot kept here.

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "state/ProgressRules.h"

class GameObject;

class CloudSaving : public Behaviour {
public:
    // Becomes the one instance (a later copy removes itself), reads the local counter, fills the snapshot
    // from the current progress and listens to the cloud.
    void Awake() override;
    void OnEnable() override;
    // Synchronises once when the cloud is available.
    void Start() override;
    void OnDisable() override;

    // Pushes the current progress after it changed: advances the local counter and, once synchronised and
    // ahead of the cloud, writes every value.
    void SetCloudVars();

    // The snapshot a restore applies (the low 32 bits of each value).
    int GetPlayerLevel() const { return static_cast<int>(progress.playerLevel); }
    int GetPlayerExp() const { return static_cast<int>(progress.playerExp); }
    int GetTotalMoney() const { return static_cast<int>(progress.totalMoney); }
    int GetTotalTofu() const { return static_cast<int>(progress.totalTofu); }
    int GetOfficeLevel() const { return static_cast<int>(progress.officeLevel); }
    int GetTofuLevel() const { return static_cast<int>(progress.tofuLevel); }
    int GetStorageLevel() const { return static_cast<int>(progress.storageLevel); }
    int GetGarageLevel() const { return static_cast<int>(progress.garageLevel); }
    std::vector<std::string> GetAvailableCars() const { return progress.cars; }

    void ShowWaitScreen();
    void HideWaitScreen();
    void SetSaveRestoredFlag(bool restored) { saveRestored = restored; }
    // Called once a restore has been applied: the cloud's counter, seen by the synchronisation that
    // served it, becomes this device's. A restore that is refused leaves the counter as it was.
    void TakeRestoredCounter();

    // The cloud's events.
    void OnSavedDataChange(const std::vector<std::string>& changedKeys);
    void OnSynchronizeComplete(bool success);

    // Cloud keys.
    static constexpr const char* csPlayerLevelKey = "playerLevel";
    static constexpr const char* csPlayerExpKey = "playerExp";
    static constexpr const char* csTotalMoneyKey = "totalMoney";
    static constexpr const char* csTotalTofuKey = "totalTofu";
    static constexpr const char* csOfficeLevelKey = "officeLevel";
    static constexpr const char* csTofuLevelKey = "tofuLevel";
    static constexpr const char* csStorageLevelKey = "storageLevel";
    static constexpr const char* csGarageLevelKey = "garageLevel";
    static constexpr const char* csAvailableCarsKey = "availableCars";
    static constexpr const char* csProgressCounterLongKey = "progressCounterLong";
    // The highest progress counter: a device holds its counter there, and a cloud counter beyond it is
    // taken as damaged.
    static constexpr int kCounterLimit = INT_MAX - 1;
    // Local key of the progress counter.
    static constexpr const char* progressCounterPrefName = "progressCounter";

    // The snapshot: this device's progress as it goes to the cloud, or the cloud's once it is read back.
    ProgressRules::Snapshot progress{.playerLevel = 1,
                                     .playerExp = 1,
                                     .totalMoney = 1800,
                                     .totalTofu = 1,
                                     .officeLevel = 1,
                                     .tofuLevel = 1,
                                     .storageLevel = 1,
                                     .garageLevel = 1,
                                     .cars = {}};

    // This device's progress counter, and the cloud's as last seen (the largest int until the first
    // synchronisation, so that nothing is pushed before it).
    int progressCounter = 1;
    int externalProgressCounter = INT_MAX;

    // A synchronisation has succeeded in this run; the last one has finished (see the restore); the next
    // successful one must load the cloud's values into the snapshot.
    bool synced = false;
    bool saveRestored = false;
    bool doRestore = false;
    // The last restore found values in the cloud that are missing or no numbers, and took nothing.
    bool restoreRefused = false;

    // Shown while a restore waits.
    Ref<GameObject> waitScreen;

    static inline Ref<CloudSaving> instance;
    // What a restored snapshot may hold, from the upgrade table and the vehicle catalogue.
    static ProgressRules::SnapshotLimits RestoreLimits();
    // Restores the class-construction state (tests).
    static void ResetStatics();

private:
    // Takes the eight values (and, with `cars`, the owned cars) from the current progress.
    void RefreshSnapshot();
    // The cloud's values as a restore takes them; nothing (and `problem` says why) when one is missing or
    // garbled.
    std::optional<ProgressRules::Snapshot> ReadSnapshot(std::string& problem) const;
    void RefreshCars();
    void WriteSnapshotToCloud();
    void SaveCounter();
    // Reads the local counter, held to 1 .. kCounterLimit.
    void LoadCounter();
    // Adds one progress step to the counter (never past kCounterLimit) and stores it.
    void AdvanceCounter();
    // The cloud's counter as an int, 0 when it is out of range.
    static int CounterFromCloud(std::int64_t cloudCounter);
    // Writes every value again as the cloud holds it (settling a change in the cloud's favour).
    void RewriteCloudValues();

    // The cloud's counter seen by the synchronisation that served a restore, until it is applied.
    std::optional<int> restoredCounter_;

    bool subscribed_ = false;
};
