#pragma once
// The player's progress: level, money, tofu, rooms, clocks, settings flags, missions and vehicles.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "state/Biome.h"
#include "state/RoadType.h"

class Sprite;
class Template;
class TrackPreview;
namespace ProgressRules {
struct MissionLimits;
}

// Long-lived single owner of all progress. Every change of a persistent value is written through to
// PlayerPrefs or to the mission and vehicle files in the same call; what one call or one Change writes is
// stored whole or not at all.
class VarKeeper : public Behaviour {
    struct Progress;

public:
    // One change of progress that spans several calls (buying a room level: the money and the level; paying
    // a run: races, experience, money and the board): everything written while it lives is stored together,
    // or, when it cannot be, none of it is and the progress in memory returns to what is stored. Changes
    // nest; the outermost one stores. Every changer of the store is a change of its own.
    class Change {
    public:
        // Begins the change (or joins the one under way).
        Change();
        // Ends it as Commit does; a change left by an exception stores nothing.
        ~Change();
        // Ends the change now; returns whether it was stored (always true for an inner change that is
        // still whole).
        bool Commit();
        Change(const Change&) = delete;
        Change& operator=(const Change&) = delete;

    private:
        bool open_ = true;
        bool outermost_ = false;
        int exceptions_ = 0;
    };

    // One delivery order on the mission board; the member order is the order stored in "missions.dat".
    struct Mission {
        std::int32_t TofuRequired = 0;
        std::int32_t TrackDifficulty = 0;
        std::int32_t TrackLength = 0;
        Biome biome = Biome::Grass;
        RoadType roadType = RoadType::OneWay;
        bool Obstacle = false;
        bool Traffic = false;
        std::int32_t Reward = 0;
        bool ToDelete = false;

        // An empty mission.
        Mission() = default;
        // A mission template: tofu, length and reward still 0.
        Mission(Biome biome, RoadType roadType, bool obstacle, bool traffic, std::int32_t difficulty);
        // Field-by-field equality.
        bool operator==(const Mission&) const = default;
    };

    // One car of the catalogue, set on the scene object.
    struct Vehicle {
        std::string id;                  // identifier, also the localization key of its name
        std::string name;                // display name in the active language
        const Template* model = nullptr; // the car template of runs and the office display
        std::shared_ptr<Sprite> image;   // shop and garage picture
        std::int32_t speed = 0;
        std::int32_t acceleration = 0;
        std::int32_t control = 0;
        std::int32_t weight = 0; // the car's tofu capacity
        std::int32_t cost = 0;
        std::int32_t garageReq = 0;
        bool bought = false; // not used
    };

    // The three track lengths of missions, in road steps.
    static constexpr std::array<std::int32_t, 3> trackLengths = {500, 1100, 1700};
    // The car every player starts with and returns to after a cloud restore.
    static constexpr const char* kFirstVehicle = "toyota_carina";

    // The vehicle catalogue, set on the scene object; sorted by cost when the store is created.
    std::vector<Vehicle> vehicles;

    // Creation: becomes the one instance and reads all progress (or destroys its object when one exists).
    void Awake() override;
    // Stops following language changes.
    void OnDestroy() override;

    // The one live instance.
    static inline Ref<VarKeeper> instanceRef;

    // Raised when the player reaches a level (and once for level 1 at the first start); the start-up sends
    // it to analytics.
    static inline Event<> OnLevelUp;
    // Raised with the car's identifier once a car purchase is stored; the start-up chimes and sends it to
    // analytics.
    static inline Event<const std::string&> OnVehicleBought;

    // --- Progress getters ---
    // Player level, from 1.
    static std::int32_t GetPlayerLvl() { return playerLvl; }
    // Experience gathered inside the current level.
    static float GetPlayerExp() { return playerExp; }
    // Money.
    static std::int32_t GetPlayerMoney() { return playerMoney; }
    // Tofu units in storage.
    static std::int32_t GetTotalTofu() { return totalTofu; }
    // Tofu units per production batch at the current tofu level.
    static std::int32_t GetTofuProdVolume() { return tofuProdVolume; }
    // Storage size in tofu units at the current storage level.
    static std::int32_t GetStorageCapacity() { return storageCapacity; }
    // Office room level.
    static std::int32_t GetOfficeLevel() { return officeLevel; }
    // Tofu production room level.
    static std::int32_t GetTofuLevel() { return tofuLevel; }
    // Garage room level.
    static std::int32_t GetGarageLevel() { return garageLevel; }
    // Storage room level.
    static std::int32_t GetStorageLevel() { return storageLevel; }
    // Experience that completes the current level: level × level × 500.
    static std::int32_t GetPlayerLvlUpFactor() { return playerLvlUpFactor; }
    // Seconds per production batch at the current tofu level.
    static std::int32_t GetTofuProdTime() { return tofuProdTime; }
    // UTC seconds of the last production batch or restart of production.
    static std::int64_t GetTofuCompletedTime() { return tofuCompletedTime; }
    // UTC seconds of the last mission generation or restart of the mission clock.
    static std::int64_t GetMissionGenTime() { return missionGenTime; }
    // Now, in whole seconds since 1970-01-01 UTC.
    static std::int64_t GetCurrentTime();
    // Board index of the mission chosen to drive.
    static std::int32_t GetCurrentMission() { return currentMission; }
    // Delivery runs completed.
    static std::int32_t GetCompletedRaces() { return completedRaces; }
    // The scene name kept by SetSceneToLoad.
    static const std::string& GetSceneToLoad() { return sceneToLoad; }
    // Whether sound effects are on.
    static bool GetSoundStatus() { return soundOn; }
    // Whether music is on.
    static bool GetMusicStatus() { return musicOn; }
    // Whether shadows are on.
    static bool GetShadowsStatus() { return shadowsOn; }
    // Whether the bloom post-effect is on.
    static bool GetBloomStatus() { return bloomOn; }

    // --- Progress changers ---
    // Adds experience; completes at most one level per call (true when it did); writes when `save`.
    static bool GainPlayerExp(int exp, bool save);
    // Adds a signed amount of money; a payment larger than the balance is refused silently.
    static void GainPlayerMoney(int money);
    // One production batch into the storage, its clock stamped now; returns whether there is still room.
    static bool GainTofu();
    // One production batch that fell due at `dueAt` (UTC seconds; now at the latest): the clock keeps the
    // part of the next batch already done. Returns whether there is still room.
    static bool GainTofu(std::int64_t dueAt);
    // Bonus batches (a rewarded video) into the storage, up to its capacity, in one change; the production
    // clock goes on as it was.
    static void GainBonusTofu(int batches);
    // Takes tofu from the storage (at least down to 0), restarting a production stopped by a full storage.
    static void SpendTofu(int t);
    // Restarts the production clock from now.
    static void SetTofuCompletedTimeToNow();
    // Sets the office level; restarts the mission clock when the board was full.
    static void SetOfficeLevel(int lvl);
    // Sets the tofu production level with its production volume and time.
    static void SetTofuLevel(int lvl);
    // Sets the garage level.
    static void SetGarageLevel(int lvl);
    // Sets the storage level with its capacity.
    static void SetStorageLevel(int lvl);
    // Overwrites the player level (cloud restore).
    static void SetPlayerLevel(int lvl);
    // Overwrites the experience (cloud restore).
    static void SetPlayerExp(int exp);
    // Overwrites the money (cloud restore).
    static void SetPlayerMoney(int money);
    // Overwrites the tofu stock and restarts the production clock (cloud restore).
    static void SetTotalTofu(int tofu);
    // Counts one more completed run.
    static void IncreaseCompletedRaces();
    // Chooses the mission to drive (not stored).
    static void SetCurrentMission(int index) { currentMission = index; }
    // Keeps a scene name for callers (not stored).
    static void SetSceneToLoad(const std::string& scene) { sceneToLoad = scene; }
    // Switches sound effects on or off; like every settings flag it is stored at once.
    static void SoundOn(bool on);
    // Switches music on or off.
    static void MusicOn(bool on);
    // Also switches the renderer's shadows between hard shadows and none.
    static void ShadowsOn(bool on);
    // Switches the bloom post-effect on or off.
    static void BloomOn(bool on);

    // --- Missions ---
    // Appends one mission; false (and no change) when the board is full and `firstGen` is false.
    static bool GenerateMission(bool firstGen);
    // The mission clock's mission, whose period ended at `dueAt` (UTC seconds; now at the latest): like
    // GenerateMission(false), but the clock keeps the part of the next period already gone.
    static bool GenerateMissionDueAt(std::int64_t dueAt);
    // The missions of a "missions.dat" file; throws std::runtime_error on anything the game did not write.
    static std::vector<Mission> ParseMissions(std::span<const std::uint8_t> bytes);
    // The bytes of a "missions.dat" file that holds `board`.
    static std::vector<std::uint8_t> MissionsFile(const std::vector<Mission>& board);
    // Appends a given mission, priced like a new one (whatever its Reward says), even to a full board; the
    // board is stored. Returns its index.
    static int AddMission(Mission mission);
    // Replaces all missions by a new full set.
    void RegenerateMissions();
    // Removes the mission at GetCurrentMission().
    static void DestroyCurrentMission();
    // Missions on the board.
    static int GetMissionsCount() { return static_cast<int>(missions.size()); }
    // The office quota: the most missions the board holds at the current office level.
    static int GetMaxMissionsCount();
    // Tofu mission i carries (i from 0; an index past the board throws std::out_of_range, as do the others).
    static int GetMissionRequiredTofu(int i) { return MissionAt(i).TofuRequired; }
    // Difficulty of mission i: 1 easy, 2 normal, 3 hard.
    static int GetMissionTrackDifficulty(int i) { return MissionAt(i).TrackDifficulty; }
    // Road length of mission i in steps.
    static int GetMissionTrackLength(int i) { return MissionAt(i).TrackLength; }
    // Money mission i pays.
    static int GetMissionReward(int i) { return MissionAt(i).Reward; }
    // Landscape of mission i.
    static Biome GetMissionBiome(int i) { return MissionAt(i).biome; }
    // Road kind of mission i.
    static RoadType GetMissionRoadType(int i) { return MissionAt(i).roadType; }
    // Whether mission i has traffic.
    static bool GetMissionTraffic(int i) { return MissionAt(i).Traffic; }
    // Whether mission i has obstacles.
    static bool GetMissionObstacle(int i) { return MissionAt(i).Obstacle; }
    // The picture of mission i's kind of track; null when there are no missions or no picture.
    static std::shared_ptr<Sprite> GetMissionImage(int i);
    // The translated title of mission i's kind of track; nothing when there are no missions or no entry.
    static std::optional<std::string> GetMissionTitle(int i);
    // The missions on the board, in board order.
    static const std::vector<Mission>& GetMissions() { return missions; }
    // The money a mission pays: single-precision formula of tofu, difficulty, length, player level and the
    // office's reward bonus, truncated and rounded to tens.
    static int MissionReward(int tofu, int difficulty, int length, int playerLevel, float rewardBonus);
    // Rounds a whole amount to tens: a last digit up to 5 rounds down, 6 or more rounds up.
    static int RoundToTens(int raw);

    // --- Vehicles ---
    // Names of the catalogue cars that need exactly garage level `lvl`, in catalogue order.
    static std::vector<std::string> GetVehiclesByGarageLevel(int lvl);
    // Makes the car `id` the active one and stores it.
    static void SetActiveVehicle(const std::string& id);
    // Identifier of the active car.
    static const std::string& GetActiveVehicle() { return activeVehicle; }
    // The active car's template; null when the active identifier names no catalogue car.
    static const Template* GetActiveVehicleModel();
    // The active car's tofu capacity; 0 when it names no catalogue car.
    static int GetActiveVehicleCapacity();
    // The active car's speed value; 0 when it names no catalogue car.
    static float GetActiveVehicleSpeed();
    // The active car's acceleration value; 0 when it names no catalogue car.
    static float GetActiveVehicleAcceleration();
    // The active car's control value; 0 when it names no catalogue car.
    static float GetActiveVehicleControl();
    // The largest capacity among the owned cars, and at least 1.
    static int GetInVehicleMaxCapacity();
    // Buys a car that is not owned: chimes, pays it, makes it active, moves it to the owned cars and stores
    // them.
    static void BuyVehicle(const std::string& id);
    // Replaces the owned cars (cloud restore); an empty list changes nothing.
    void SetAvailableCars(const std::vector<std::string>& cars);
    // Owned cars, sorted by cost.
    static const std::vector<Vehicle>& GetInVehicles() { return inVehicles; }
    // Cars not owned, sorted by cost.
    static const std::vector<Vehicle>& GetOutVehicles() { return outVehicles; }
    // Identifiers of the owned cars, in the order of GetInVehicles.
    static std::vector<std::string> GetInVehicleIds();

    // Restores the class-construction state (tests).
    static void ResetStatics();

private:
    static const Mission& MissionAt(int i);
    static int PriceMission(const Mission& mission);
    static const Vehicle* FindActiveVehicle();
    static int UpgradeInt(const char* room, const char* attribute, int level);
    static int HeldToTable(const char* room, const char* key, int level);
    static std::int64_t ReadClock(const char* key);
    static void ReadProgress();
    static std::int32_t HeldStored(const char* what, std::int32_t value, std::int32_t low, std::int32_t high);
    ProgressRules::MissionLimits StoredMissionLimits() const;
    static void SaveClock(const char* key, std::int64_t value);
    static void SetMissionGenTimeToNow();
    static void Stored(bool stored);
    static void FillMissionList();
    void LoadVehicles();
    void UpdateVehicleNames();
    void LoadMissions(bool force);
    static void SaveMissions();
    static void SaveVehicles();
    void MigrateVersion();

    static inline std::int32_t completedRaces = 0;
    static inline std::int32_t playerLvl = 1;
    static inline float playerExp = 0;
    static inline std::int32_t playerMoney = 1800;
    static inline std::int32_t officeLevel = 1;
    static inline std::int32_t tofuLevel = 1;
    static inline std::int32_t garageLevel = 1;
    static inline std::int32_t storageLevel = 1;
    static inline std::int32_t tofuProdVolume = 0;
    static inline std::int32_t tofuProdTime = 0;
    static inline std::int64_t tofuCompletedTime = 0;
    static inline std::int64_t missionGenTime = 0;
    static inline std::int32_t totalTofu = 4;
    static inline std::int32_t playerLvlUpFactor = 500;
    static inline std::int32_t storageCapacity = 0;
    static inline std::string sceneToLoad;
    static inline std::int32_t currentMission = 0;
    static inline std::vector<Mission> missions;
    static inline std::vector<Mission> missionList;
    static inline int firstGenMissionType = 0;
    static inline bool soundOn = true;
    static inline bool musicOn = true;
    static inline bool shadowsOn = false;
    static inline bool bloomOn = true;
    static inline std::vector<Vehicle> inVehicles;
    static inline std::vector<Vehicle> outVehicles;
    static inline std::string activeVehicle = kFirstVehicle;
    static inline Ref<TrackPreview> trackPreview;
    // Experience gained in memory and not written yet (GainPlayerExp without saving).
    static inline bool expUnsaved = false;
};
