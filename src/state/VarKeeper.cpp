/*
 * Holds the player's progress in static members and keeps it in step with the preference store and
 * two binary files, one for the mission board and one for the owned cars. Awake loads it in
 * dependency order: clocks, counters and levels, the figures derived from the levels, settings,
 * cars, and finally the board, whose checks and sizes rest on what came before. Afterwards a
 * setter opens a Change, alters memory and writes its keys. Changes nest, and the outermost one
 * decides the outcome: success takes a snapshot of memory, failure puts the last snapshot back.
 * Experience may also be counted in memory alone until a saving call stores it.
 */
#include "state/VarKeeper.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <limits>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "platform/render/QualitySettings.h"
#include "platform/storage/NrbfClass.h"
#include "platform/storage/NrbfReader.h"
#include "platform/storage/NrbfWriter.h"
#include "platform/storage/PlayerPrefs.h"
#include "state/ProgressFile.h"
#include "state/ProgressRules.h"
#include "state/TextKeeper.h"
#include "state/TrackPreview.h"

namespace {

constexpr const char* kMissionsFile = "missions.dat";
constexpr const char* kVehiclesFile = "vehicles.dat";

// How "missions.dat" describes the mission record: the nested type of the game's library.
const NrbfClass& MissionClass() {
    // The order of these nine members is a contract: ToValues writes them and FromValues reads
    // them by position, so a member added or moved here has to be added or moved in both.
    static const NrbfClass type("VarKeeper+Mission",
                                "SoyRoad, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null",
                                {{"TofuRequired", NrbfClass::MemberType::Int32, ""},
                                 {"TrackDifficulty", NrbfClass::MemberType::Int32, ""},
                                 {"TrackLength", NrbfClass::MemberType::Int32, ""},
                                 {"biome", NrbfClass::MemberType::Enum, "Biome"},
                                 {"roadType", NrbfClass::MemberType::Enum, "RoadType"},
                                 {"Obstacle", NrbfClass::MemberType::Boolean, ""},
                                 {"Traffic", NrbfClass::MemberType::Boolean, ""},
                                 {"Reward", NrbfClass::MemberType::Int32, ""},
                                 {"ToDelete", NrbfClass::MemberType::Boolean, ""}});
    return type;
}

// Follows the member order of MissionClass, with the landscape at index 3 and the road kind at
// index 4, both as their integer values.
NrbfClass::Values ToValues(const VarKeeper::Mission& m) {
    return {m.TofuRequired,
            m.TrackDifficulty,
            m.TrackLength,
            static_cast<std::int32_t>(m.biome),
            static_cast<std::int32_t>(m.roadType),
            m.Obstacle,
            m.Traffic,
            m.Reward,
            m.ToDelete};
}

// A stored mission; a landscape or road kind the game does not have means the file is damaged.
VarKeeper::Mission FromValues(const NrbfClass::Values& v) {
    // The range is tested before the casts below, since a cast would accept any number: a
    // landscape of 3 would become a Biome that matches no enumerator. The exception stops the
    // parsing of the whole board.
    if (v[3] < 0 || v[3] > 2 || v[4] < 0 || v[4] > 2) {
        throw std::runtime_error("a mission has landscape " + std::to_string(v[3]) + " and road kind " +
                                 std::to_string(v[4]));
    }
    VarKeeper::Mission m;
    m.TofuRequired = v[0];
    m.TrackDifficulty = v[1];
    m.TrackLength = v[2];
    m.biome = static_cast<Biome>(v[3]);
    m.roadType = static_cast<RoadType>(v[4]);
    // Any non-zero number counts as true, so the flags need no range check of their own.
    m.Obstacle = v[5] != 0;
    m.Traffic = v[6] != 0;
    m.Reward = v[7];
    m.ToDelete = v[8] != 0;
    return m;
}

// Accepts the text only when the whole of it is one number. "12x" yields 12 but stops before the
// x, so the result is empty, as it is for empty text, a leading space or plus sign, and a number
// beyond 64 bits.
std::optional<std::int64_t> ParseInt64(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

// The same whole-text rule as ParseInt64. std::from_chars ignores the device's locale, so "1.5"
// reads alike everywhere and "1,5" is refused because parsing stops at the comma.
std::optional<float> ParseFloat(const std::string& text) {
    float value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

// The stable sort leaves cars of equal cost in their previous order, so the front car, which
// LoadVehicles uses as the starting car, stays the same from run to run.
void SortByCost(std::vector<VarKeeper::Vehicle>& list) {
    std::stable_sort(list.begin(), list.end(), [](const VarKeeper::Vehicle& a, const VarKeeper::Vehicle& b) {
        return a.cost < b.cost;
    });
}

} // namespace

// Everything a change may alter, as it was before the change.
struct VarKeeper::Progress {
    // Take fills these fields by position, so their order here has to match the list there. A new
    // piece of progress needs a field, an entry in Take and a line in Put, or a failed change
    // would leave it altered.
    std::int32_t completedRaces, playerLvl, playerMoney, officeLevel, tofuLevel, garageLevel, storageLevel;
    std::int32_t tofuProdVolume, tofuProdTime, totalTofu, playerLvlUpFactor, storageCapacity;
    float playerExp;
    std::int64_t tofuCompletedTime, missionGenTime;
    std::vector<Mission> missions;
    int firstGenMissionType;
    std::vector<Vehicle> inVehicles, outVehicles;
    std::string activeVehicle;
    bool soundOn, musicOn, shadowsOn, bloomOn;

    // The progress in memory now.
    static Progress Take() {
        using V = VarKeeper;
        // Positional: two neighbouring integers swapped here would still compile and would come
        // back exchanged after a failed change.
        return {V::completedRaces, V::playerLvl,           V::playerMoney,
                V::officeLevel,    V::tofuLevel,           V::garageLevel,
                V::storageLevel,   V::tofuProdVolume,      V::tofuProdTime,
                V::totalTofu,      V::playerLvlUpFactor,   V::storageCapacity,
                V::playerExp,      V::tofuCompletedTime,   V::missionGenTime,
                V::missions,       V::firstGenMissionType, V::inVehicles,
                V::outVehicles,    V::activeVehicle,       V::soundOn,
                V::musicOn,        V::shadowsOn,           V::bloomOn};
    }
    // Puts this progress back into memory.
    void Put() const {
        // Plain assignments to memory: no event is raised and nothing is written to the store.
        VarKeeper::completedRaces = completedRaces;
        VarKeeper::playerLvl = playerLvl;
        VarKeeper::playerMoney = playerMoney;
        VarKeeper::officeLevel = officeLevel;
        VarKeeper::tofuLevel = tofuLevel;
        VarKeeper::garageLevel = garageLevel;
        VarKeeper::storageLevel = storageLevel;
        VarKeeper::tofuProdVolume = tofuProdVolume;
        VarKeeper::tofuProdTime = tofuProdTime;
        VarKeeper::totalTofu = totalTofu;
        VarKeeper::playerLvlUpFactor = playerLvlUpFactor;
        VarKeeper::storageCapacity = storageCapacity;
        VarKeeper::playerExp = playerExp;
        VarKeeper::tofuCompletedTime = tofuCompletedTime;
        VarKeeper::missionGenTime = missionGenTime;
        VarKeeper::missions = missions;
        VarKeeper::firstGenMissionType = firstGenMissionType;
        VarKeeper::inVehicles = inVehicles;
        VarKeeper::outVehicles = outVehicles;
        VarKeeper::activeVehicle = activeVehicle;
        VarKeeper::soundOn = soundOn;
        VarKeeper::musicOn = musicOn;
        VarKeeper::shadowsOn = shadowsOn;
        VarKeeper::bloomOn = bloomOn;
    }
};

namespace {
// The progress as it is stored: as of the last change that was, with experience not saved yet left out.
template <class P> std::optional<P>& LastStored() {
    // Empty until the first Stored(true) at the end of Awake, and again after ResetStatics. While
    // it is empty, Stored(false) leaves memory as it is.
    static std::optional<P> progress;
    return progress;
}
} // namespace

// Runs when an outermost Change ends and at the end of Awake. It either makes memory the new point
// to return to or goes back to the previous one.
void VarKeeper::Stored(bool stored) {
    std::optional<Progress>& last = LastStored<Progress>();
    if (stored) {
        Progress now = Progress::Take();
        // Unsaved experience is in memory but not in the store, so the snapshot keeps the older
        // figures. With 120 points stored and 40 counted since, buying a car snapshots 120 while
        // memory stays at 160; if a later change fails, memory returns to 120. Level and level-up
        // factor go with the points, as the three belong together.
        if (expUnsaved && last) {
            now.playerExp = last->playerExp;
            now.playerLvl = last->playerLvl;
            now.playerLvlUpFactor = last->playerLvlUpFactor;
        }
        last = std::move(now);
    } else if (last) {
        // The game goes on from what is stored: nothing of a change that could not be stored stays in
        // memory, and neither does experience counted since the last change that was.
        last->Put();
        expUnsaved = false;
    }
}

// InChange is asked in the initializer, before the body calls BeginChange; asked afterwards, it
// would see the change just begun and no Change would count as the outermost.
VarKeeper::Change::Change() : outermost_(!PlayerPrefs::InChange()), exceptions_(std::uncaught_exceptions()) {
    PlayerPrefs::BeginChange();
}

// Ends a Change that nobody committed by hand: a normal exit commits it, an exit by exception
// abandons it.
VarKeeper::Change::~Change() {
    if (!open_) return;
    // Compares with the count at construction instead of testing for any exception in flight, so a
    // Change opened and finished normally while another exception is unwinding is still committed.
    if (std::uncaught_exceptions() > exceptions_) {
        open_ = false;
        PlayerPrefs::AbandonChange();
        if (outermost_) Stored(false);
        return;
    }
    Commit();
}

// Ends the change once; after that, further calls and the destructor do nothing. A nested Change
// passes on the result but leaves memory alone, because the outermost one settles it for the whole
// group.
bool VarKeeper::Change::Commit() {
    if (!open_) return true;
    // Cleared first, so that the destructor does not end the same change a second time.
    open_ = false;
    bool stored = PlayerPrefs::CommitChange();
    if (outermost_) Stored(stored);
    return stored;
}

// Sets what a row of missionList describes. Tofu, length and reward are filled in by
// GenerateMission once the size of the job is known.
VarKeeper::Mission::Mission(Biome biome, RoadType roadType, bool obstacle, bool traffic,
                            std::int32_t difficulty)
    : TrackDifficulty(difficulty), biome(biome), roadType(roadType), Obstacle(obstacle), Traffic(traffic) {}

// --- Creation ---

std::vector<VarKeeper::Mission> VarKeeper::ParseMissions(std::span<const std::uint8_t> bytes) {
    // Checks the format and the two enum ranges. Whether the amounts are plausible is judged by
    // the caller in LoadMissions, which knows the limits.
    std::vector<Mission> loaded;
    for (const NrbfClass::Values& values : NrbfReader::ReadValueArray(bytes, MissionClass())) {
        loaded.push_back(FromValues(values));
    }
    return loaded;
}

void VarKeeper::Awake() {
    // A keeper already exists and holds the progress, so the newcomer leaves before it touches any
    // shared state or subscribes to anything.
    if (instanceRef) {
        Object::Destroy(gameObject());
        return;
    }
    instanceRef = this;
    Object::DontDestroyOnLoad(gameObject());
    // A first start writes its clocks, flags and first board as one change: a start cut short leaves no
    // half board behind. What was read stays in memory even when the writing fails.
    PlayerPrefs::BeginChange();
    // The destructor ends the start on each way out, by return or by exception. The Changes opened
    // by the calls below are nested in this one, so none of them takes a snapshot of half-loaded
    // progress.
    struct EndStart {
        int exceptions = std::uncaught_exceptions();
        ~EndStart() {
            // A start that fails (an upgrade table without a row it needs) stores nothing of itself.
            if (std::uncaught_exceptions() > exceptions)
                PlayerPrefs::AbandonChange();
            else
                PlayerPrefs::CommitChange();
            // Taken whatever the outcome, so that the first failed change after the start has a
            // state to return to.
            Stored(true);
        }
    } endStart;

    Time::SetTargetFrameRate(60);
    // One fixed step lasts as long as one frame at the target rate of 60.
    Time::SetFixedDeltaTime(1.0f / 60.0f);

    trackPreview = GetComponent<TrackPreview>();
    TextKeeper::OnLanguageChanged.Subscribe(this, [this] { UpdateVehicleNames(); });

    tofuCompletedTime = ReadClock("tofu_completed_time");
    missionGenTime = ReadClock("mission_gen_time");

    // Has to come before the cars and the board: new missions are sized and priced by the office
    // level, player level and storage capacity read here.
    ReadProgress();

    soundOn = PlayerPrefs::GetInt("SoundOn", 1) != 0;
    musicOn = PlayerPrefs::GetInt("MusicOn", 1) != 0;
    shadowsOn = PlayerPrefs::GetInt("ShadowsOn", 0) != 0;
    bloomOn = PlayerPrefs::GetInt("BloomOn", 1) != 0;
    // Going through the setters stores a first start's defaults and, for shadows, hands the flag
    // to QualitySettings, which the plain assignment above does not do.
    SoundOn(soundOn);
    ShadowsOn(shadowsOn);
    BloomOn(bloomOn);

    // The templates must stand before LoadMissions, which draws from them when there is no usable
    // board.
    FillMissionList();

    // Cars come before missions because a mission's size depends on the largest owned car. The
    // migration comes last, as it asks for that capacity and may replace the board just loaded.
    LoadVehicles();
    LoadMissions(false);
    MigrateVersion();
}

// Every stored number is held to what the game can write: a damaged or edited store must not pay out,
// divide by zero or overflow later.
void VarKeeper::ReadProgress() {
    // Works from the levels outward: a level is held to its table first, then the figures of that
    // level are looked up, and then the stock of tofu is held to the capacity found.
    constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();
    completedRaces = HeldStored("completed races", PlayerPrefs::GetInt("completed_races", 0), 0,
                                ProgressRules::kMaxCounter);
    playerLvl =
        HeldStored("player level", PlayerPrefs::GetInt("player_lvl", 1), 1, ProgressRules::kMaxPlayerLevel);
    playerMoney = HeldStored("money", PlayerPrefs::GetInt("player_money", 1800), 0, kMaxInt);
    officeLevel = HeldToTable("office", "office_level", PlayerPrefs::GetInt("office_level", 1));
    tofuLevel = HeldToTable("tofu", "tofu_level", PlayerPrefs::GetInt("tofu_level", 1));
    garageLevel = HeldToTable("garage", "garage_level", PlayerPrefs::GetInt("garage_level", 1));
    storageLevel = HeldToTable("storage", "storage_level", PlayerPrefs::GetInt("storage_level", 1));

    // These figures are not stored. They are looked up from the levels at each start, so a changed
    // upgrade table takes effect without touching the player's store.
    storageCapacity = UpgradeInt("storage", "capacity", storageLevel);
    tofuProdVolume = UpgradeInt("tofu", "prod_volume", tofuLevel);
    tofuProdTime = UpgradeInt("tofu", "prod_time", tofuLevel);
    playerLvlUpFactor = ProgressRules::LvlUpFactor(playerLvl);

    totalTofu = HeldStored("tofu", PlayerPrefs::GetInt("total_tofu", 4), 0, storageCapacity);
    float storedExp = PlayerPrefs::GetFloat("player_exp", 0);
    playerExp = ProgressRules::HoldExperience(storedExp, playerLvl);
    // Written as a negated equality so that a stored NaN, which equals nothing, is reported as
    // well.
    if (!(playerExp == storedExp)) {
        Debug::LogWarning("VarKeeper: stored experience " + std::to_string(storedExp) + " at level " +
                          std::to_string(playerLvl) + " taken as " + std::to_string(playerExp));
    }
}

// Corrects the number for memory and logs it, but does not write it back; the store keeps the old
// number until a setter writes that key.
std::int32_t VarKeeper::HeldStored(const char* what, std::int32_t value, std::int32_t low,
                                   std::int32_t high) {
    ProgressRules::Held held = ProgressRules::HoldToRange(value, low, high);
    if (held.held) {
        Debug::LogWarning(std::string("VarKeeper: stored ") + what + " " + std::to_string(value) +
                          " taken as " + std::to_string(held.value));
    }
    return held.value;
}

// Collects the widest bounds a genuine mission can have. It looks at each storage and office level
// and at owned and unowned cars alike, not just at the current ones.
ProgressRules::MissionLimits VarKeeper::StoredMissionLimits() const {
    ProgressRules::MissionLimits limits;
    int largestStorage = 0;
    for (int level = 1; level <= TextKeeper::GetUpgradeMaxLevel("storage"); ++level) {
        largestStorage =
            std::max(largestStorage, TextKeeper::TryGetUpgradeInt("storage", "capacity", level).value_or(0));
    }
    int largestCar = 1;
    for (const Vehicle& vehicle : vehicles) {
        largestCar = std::max(largestCar, vehicle.weight);
    }
    // The first board asks for up to two tofu whatever the storage and cars hold.
    limits.maxTofu = std::max(std::min(largestStorage, largestCar), ProgressRules::FirstBoardSize().maxTofu);
    limits.playerLevel = playerLvl;
    bool first = true;
    for (int level = 1; level <= TextKeeper::GetUpgradeMaxLevel("office"); ++level) {
        std::optional<float> bonus =
            ParseFloat(TextKeeper::GetUpgradeParam("office", "reward_bonus", std::to_string(level)));
        // A row without a readable bonus is skipped; if no row has one, the default limits stay.
        if (!bonus) {
            continue;
        }
        // The first bonus found sets both ends, so the defaults have no influence. Bonuses of 1.0,
        // 1.5 and 1.2 give a range of 1.0 to 1.5.
        limits.minRewardBonus = first ? *bonus : std::min(limits.minRewardBonus, *bonus);
        limits.maxRewardBonus = first ? *bonus : std::max(limits.maxRewardBonus, *bonus);
        first = false;
    }
    return limits;
}

// The language callback captures this, so it has to be withdrawn before the object is gone.
void VarKeeper::OnDestroy() {
    TextKeeper::OnLanguageChanged.Unsubscribe(this);
}

void VarKeeper::MigrateVersion() {
    // Version 1.3.2 brought bigger cars; their owners get a board sized for them once.
    if (!PlayerPrefs::HasKey("1.3.2_update")) {
        if (GetInVehicleMaxCapacity() >= 6) {
            RegenerateMissions();
        }
        // Set whether or not the board was replaced, so an owner who gets a big car later keeps
        // the board. The new board and this mark belong to the same start and are stored together.
        PlayerPrefs::SetInt("1.3.2_update", 1);
    }
    PlayerPrefs::SetString("current_app_version", Application::version());
}

// Returns a time between 0 and now. With now at 1000, a stored 900 is kept, while 1200, -5 and
// "abc" each give 1000. A missing key also starts the clock now, without a warning.
std::int64_t VarKeeper::ReadClock(const char* key) {
    std::int64_t now = GetCurrentTime();
    std::int64_t value = now;
    if (PlayerPrefs::HasKey(key)) {
        std::string stored = PlayerPrefs::GetString(key, "");
        std::optional<std::int64_t> parsed = ParseInt64(stored);
        if (!parsed) {
            Debug::LogWarning(std::string("VarKeeper: stored ") + key + " \"" + stored +
                              "\" is not a time; the clock starts now");
        } else if (*parsed < 0) {
            // No clock the game ran on stood before 1970; counting the time since would overflow.
            Debug::LogWarning(std::string("VarKeeper: stored ") + key + " " + stored +
                              " lies before 1970; the clock starts now");
        } else if (*parsed > now) {
            // The device clock was set back: waiting for the stored moment would stall the clock that long.
            Debug::LogWarning(std::string("VarKeeper: stored ") + key + " " + stored +
                              " lies in the future; the clock starts now");
        } else {
            value = *parsed;
        }
    }
    // Written back in every case, so the key exists after the first start and a rejected value is
    // not met again.
    SaveClock(key, value);
    return value;
}

// Stored as decimal text, the form ParseInt64 reads back. It opens no Change, so the caller
// decides what the clock is stored together with.
void VarKeeper::SaveClock(const char* key, std::int64_t value) {
    PlayerPrefs::SetString(key, std::to_string(value));
}

int VarKeeper::HeldToTable(const char* room, const char* key, int level) {
    int highest = TextKeeper::GetUpgradeMaxLevel(room);
    // The inner maximum keeps the bounds in order when the table has no rows, since std::clamp is
    // undefined with a low bound above the high one; the result is then 1. With five rows, 9
    // becomes 5 and 0 becomes 1.
    int held = std::clamp(level, 1, std::max(highest, 1));
    if (held != level) {
        // A level the table has no row for would leave the room without capacities, costs and gains.
        Debug::LogWarning(std::string("VarKeeper: ") + key + " " + std::to_string(level) +
                          " is outside the upgrade table (1 to " + std::to_string(highest) + "); using " +
                          std::to_string(held));
    }
    return held;
}

// Throws rather than falling back to a default. During Awake that abandons the start's writes;
// inside a setter the open Change unwinds and puts the earlier progress back.
int VarKeeper::UpgradeInt(const char* room, const char* attribute, int level) {
    std::optional<int> value = TextKeeper::TryGetUpgradeInt(room, attribute, level);
    if (!value) {
        throw std::runtime_error(std::string("VarKeeper: the upgrade table has no whole number \"") +
                                 attribute + "\" for " + room + " level " + std::to_string(level));
    }
    return *value;
}

std::int64_t VarKeeper::GetCurrentTime() {
    return Application::UtcNow();
}

// --- Experience, money, tofu ---

bool VarKeeper::GainPlayerExp(int exp, bool save) {
    ProgressRules::Experience after = ProgressRules::GainExperience(playerLvl, playerExp, exp);
    playerExp = after.exp;
    const bool levelUp = after.levelUp;
    if (after.levelUp) {
        playerLvl = after.level;
        playerLvlUpFactor = ProgressRules::LvlUpFactor(playerLvl);
        // The new level and factor are already in memory when the listeners run, but they have not
        // been stored yet.
        OnLevelUp.Raise();
    }
    if (save) {
        Change change;
        PlayerPrefs::SetFloat("player_exp", playerExp);
        PlayerPrefs::SetInt("player_lvl", playerLvl);
        // Cleared before the Change ends, because Stored would otherwise put the old experience
        // into its snapshot.
        expUnsaved = false;
    } else if (exp != 0 || levelUp) {
        expUnsaved = true;
    }
    return after.levelUp;
}

// A negative amount is a payment, as in BuyVehicle. When MoneyAfter gives no balance, the money
// stays as it was and nothing is written.
void VarKeeper::GainPlayerMoney(int money) {
    Change change;
    if (std::optional<std::int32_t> balance = ProgressRules::MoneyAfter(playerMoney, money)) {
        playerMoney = *balance;
        PlayerPrefs::SetInt("player_money", playerMoney);
    }
}

// Adds one batch and restarts the clock from now. A full storage leaves both tofu and clock
// untouched. The result tells whether there is room for another batch afterwards, not whether this
// one was made.
bool VarKeeper::GainTofu() {
    if (totalTofu < storageCapacity) {
        Change change;
        totalTofu = ProgressRules::TofuAfterBatch(totalTofu, tofuProdVolume, storageCapacity);
        tofuCompletedTime = GetCurrentTime();
        PlayerPrefs::SetInt("total_tofu", totalTofu);
        SaveClock("tofu_completed_time", tofuCompletedTime);
    }
    return totalTofu < storageCapacity;
}

bool VarKeeper::GainTofu(std::int64_t dueAt) {
    Change change;
    // Asked before the batch, since GainTofu reports the room left after it: a batch that fills
    // the storage returns false although it was produced.
    bool produced = totalTofu < storageCapacity;
    bool room = GainTofu();
    if (produced) {
        // The batch was done when it fell due, not when the clock came to look: the part of the next one
        // already done is kept.
        tofuCompletedTime = std::min(dueAt, GetCurrentTime());
        SaveClock("tofu_completed_time", tofuCompletedTime);
    }
    // False also when the change could not be stored, so a caller catching up on several batches
    // can stop on either condition.
    return change.Commit() && room;
}

void VarKeeper::GainBonusTofu(int batches) {
    Change change;
    // Remembered because each GainTofu that adds a batch sets the clock to now.
    const std::int64_t clock = tofuCompletedTime;
    for (int i = 0; i < batches; ++i)
        GainTofu();
    if (tofuCompletedTime != clock) {
        // A gift takes no time: the batch under way carries on.
        tofuCompletedTime = clock;
        SaveClock("tofu_completed_time", tofuCompletedTime);
    }
}

void VarKeeper::SpendTofu(int t) {
    Change change;
    // Tested before the tofu is taken, since afterwards the storage would no longer look full.
    // Without the restart, the time spent full would count towards the next batch.
    if (totalTofu >= storageCapacity) {
        // A full storage had stopped production; it starts again from this moment.
        SetTofuCompletedTimeToNow();
    }
    totalTofu = ProgressRules::TofuAfterSpending(totalTofu, t);
    PlayerPrefs::SetInt("total_tofu", totalTofu);
}

// Stores by itself when called alone and joins the caller's change when called from SpendTofu or
// SetTotalTofu.
void VarKeeper::SetTofuCompletedTimeToNow() {
    Change change;
    tofuCompletedTime = GetCurrentTime();
    SaveClock("tofu_completed_time", tofuCompletedTime);
}

// --- Rooms ---

void VarKeeper::SetOfficeLevel(int lvl) {
    Change change;
    // Has to be asked before officeLevel changes, because the quota is read from it. A board of 5
    // out of 5 restarts the clock, while one of 3 out of 5 keeps the time already waited.
    if (GetMissionsCount() >= GetMaxMissionsCount()) {
        // The mission clock stood still while the board was full; the new level has room for more.
        SetMissionGenTimeToNow();
    }
    officeLevel = HeldToTable("office", "office_level", lvl);
    PlayerPrefs::SetInt("office_level", officeLevel);
}

void VarKeeper::SetTofuLevel(int lvl) {
    Change change;
    tofuLevel = HeldToTable("tofu", "tofu_level", lvl);
    // Volume and time are kept in memory beside the level and must follow it. If a figure is
    // missing, the exception makes the Change restore the old level too.
    tofuProdVolume = UpgradeInt("tofu", "prod_volume", tofuLevel);
    tofuProdTime = UpgradeInt("tofu", "prod_time", tofuLevel);
    PlayerPrefs::SetInt("tofu_level", tofuLevel);
}

void VarKeeper::SetGarageLevel(int lvl) {
    Change change;
    garageLevel = HeldToTable("garage", "garage_level", lvl);
    PlayerPrefs::SetInt("garage_level", garageLevel);
}

void VarKeeper::SetStorageLevel(int lvl) {
    Change change;
    storageLevel = HeldToTable("storage", "storage_level", lvl);
    // The capacity is derived from the level and not stored, so it has to be refreshed here for
    // GainTofu and SpendTofu.
    storageCapacity = UpgradeInt("storage", "capacity", storageLevel);
    PlayerPrefs::SetInt("storage_level", storageLevel);
}

// --- Wholesale overwrites ---

void VarKeeper::SetPlayerLevel(int lvl) {
    // Sets the level without raising OnLevelUp and without touching the experience. The range is
    // applied by ReadProgress at the next start, not here.
    Change change;
    playerLvl = lvl;
    playerLvlUpFactor = ProgressRules::LvlUpFactor(playerLvl);
    PlayerPrefs::SetInt("player_lvl", playerLvl);
}

void VarKeeper::SetPlayerExp(int exp) {
    Change change;
    playerExp = static_cast<float>(exp);
    // Cleared before the Change ends, so that the snapshot takes this experience and not the older
    // one.
    expUnsaved = false;
    PlayerPrefs::SetFloat("player_exp", playerExp);
}

void VarKeeper::SetPlayerMoney(int money) {
    Change change;
    playerMoney = money;
    PlayerPrefs::SetInt("player_money", playerMoney);
}

void VarKeeper::SetTotalTofu(int tofu) {
    Change change;
    // The batch under way is dropped and a full production period starts from now.
    SetTofuCompletedTimeToNow();
    totalTofu = tofu;
    PlayerPrefs::SetInt("total_tofu", totalTofu);
}

void VarKeeper::IncreaseCompletedRaces() {
    Change change;
    completedRaces = ProgressRules::CountOneMore(completedRaces);
    PlayerPrefs::SetInt("completed_races", completedRaces);
}

// --- Settings ---

void VarKeeper::SoundOn(bool on) {
    Change change;
    soundOn = on;
    PlayerPrefs::SetInt("SoundOn", on ? 1 : 0);
}

void VarKeeper::MusicOn(bool on) {
    Change change;
    musicOn = on;
    PlayerPrefs::SetInt("MusicOn", on ? 1 : 0);
}

void VarKeeper::ShadowsOn(bool on) {
    Change change;
    shadowsOn = on;
    QualitySettings::SetShadows(on ? ShadowQuality::HardOnly : ShadowQuality::Disable);
    PlayerPrefs::SetInt("ShadowsOn", on ? 1 : 0);
}

void VarKeeper::BloomOn(bool on) {
    Change change;
    bloomOn = on;
    PlayerPrefs::SetInt("BloomOn", on ? 1 : 0);
}

// --- Missions ---

void VarKeeper::FillMissionList() {
    using B = Biome;
    using R = RoadType;
    // The order matters: the first board uses rows 0 to 2, and later missions are drawn from row 0
    // up to a bound set by the office level. A row inserted in the middle shifts what a given
    // level can draw, and the table must not get shorter than the largest bound.
    missionList = {
        {B::Grass, R::TwoWay, false, false, 1},  {B::Desert, R::TwoWay, false, false, 1},
        {B::Grass, R::TwoWay, false, false, 1},  {B::Desert, R::TwoWay, false, false, 1},
        {B::Winter, R::TwoWay, false, false, 1}, {B::Winter, R::TwoWay, false, false, 1},
        {B::Grass, R::OneWay, false, false, 2},  {B::Winter, R::OneWay, false, false, 2},
        {B::Desert, R::OneWay, false, false, 2}, {B::Grass, R::OneWay, false, false, 2},
        {B::Winter, R::OneWay, false, false, 2}, {B::Desert, R::OneWay, false, false, 2},
        {B::Grass, R::TwoWay, true, false, 1},   {B::Winter, R::TwoWay, true, false, 1},
        {B::Desert, R::TwoWay, true, false, 1},  {B::Grass, R::TwoWay, true, false, 2},
        {B::Winter, R::TwoWay, true, false, 2},  {B::Desert, R::TwoWay, true, false, 2},
        {B::Grass, R::TwoWay, false, true, 1},   {B::Winter, R::TwoWay, false, true, 1},
        {B::Desert, R::TwoWay, false, true, 1},  {B::Grass, R::TwoWay, false, true, 2},
        {B::Winter, R::TwoWay, false, true, 2},  {B::Desert, R::TwoWay, false, true, 2},
    };
}

// Looked up on each call, so it follows officeLevel without a cached copy to refresh.
int VarKeeper::GetMaxMissionsCount() {
    return UpgradeInt("office", "missions_quantity", officeLevel);
}

// Refuses negative indexes as well as those past the end. The reference points into the missions
// vector, so it must not be held across a call that adds or removes missions.
const VarKeeper::Mission& VarKeeper::MissionAt(int i) {
    if (i < 0 || i >= GetMissionsCount()) {
        throw std::out_of_range("VarKeeper: there is no mission " + std::to_string(i) + " on a board of " +
                                std::to_string(GetMissionsCount()));
    }
    return missions[static_cast<std::size_t>(i)];
}

int VarKeeper::RoundToTens(int raw) {
    return ProgressRules::RoundToTens(raw);
}

int VarKeeper::MissionReward(int tofu, int difficulty, int length, int playerLevel, float rewardBonus) {
    return ProgressRules::MissionReward(tofu, difficulty, length, playerLevel, rewardBonus);
}

bool VarKeeper::GenerateMission(bool firstGen) {
    int quota = GetMaxMissionsCount();
    // The first board ignores the quota, since LoadMissions sets its count itself.
    if (!firstGen && GetMissionsCount() >= quota) {
        return false;
    }

    Mission mission;
    // The fixed templates and small sizes are for the lowest office level. At a higher level even
    // a rebuilt first board is drawn like any other.
    bool firstGenMode = firstGen && officeLevel == 1;
    if (firstGenMode) {
        mission = missionList.at(static_cast<std::size_t>(firstGenMissionType));
        // Runs through templates 0, 1 and 2 and starts over, so the five missions of a first board
        // take rows 0, 1, 2, 0 and 1.
        firstGenMissionType += 1;
        if (firstGenMissionType > 2) {
            firstGenMissionType = 0;
        }
    } else {
        mission = missionList.at(
            static_cast<std::size_t>(Random::Range(0, ProgressRules::TemplateBound(officeLevel))));
    }

    // The job has to suit both what the storage can hold and what the largest owned car can carry.
    int cap = ProgressRules::MissionCap(storageCapacity, GetInVehicleMaxCapacity());
    ProgressRules::MissionSize size = ProgressRules::FirstBoardSize();
    if (!firstGenMode) {
        int choices = ProgressRules::LengthChoices(cap);
        // With a single length to choose from, index 0 is used and no random number is drawn.
        size = ProgressRules::SizeFor(cap, choices == 1 ? 0 : Random::Range(0, choices));
    }
    // The upper bound of Range is excluded, hence the added one: a minimum of 1 and a maximum of 2
    // become Range(1, 3), which gives 1 or 2.
    mission.TofuRequired = Random::Range(size.minTofu, size.maxTofu + 1);
    mission.TrackLength = size.length;

    // Priced after tofu and length are set, as both enter the reward, and before the board is
    // touched, so a missing bonus throws without leaving an unpriced mission on it.
    mission.Reward = PriceMission(mission);

    Change change;
    missions.push_back(mission);
    SetMissionGenTimeToNow();
    SaveMissions();
    return change.Commit();
}

// Works like GainTofu with a due time: GenerateMission sets the clock to now, and the due time
// then replaces it within the same change. Due at 500 and noticed at 520, the next period starts
// with 20 already gone.
bool VarKeeper::GenerateMissionDueAt(std::int64_t dueAt) {
    Change change;
    // On a full board the Change ends through its destructor, and the mission clock is left as it
    // was.
    if (!GenerateMission(false)) return false;
    // The mission was due when its period ended, not when the clock came to look: the part of the next
    // period already gone is kept.
    missionGenTime = std::min(dueAt, GetCurrentTime());
    SaveClock("mission_gen_time", missionGenTime);
    return change.Commit();
}

// Uses the office and player levels of the moment. The result is kept in the mission's Reward, so
// later upgrades do not change missions already on the board.
int VarKeeper::PriceMission(const Mission& mission) {
    std::string bonusText =
        TextKeeper::GetUpgradeParam("office", "reward_bonus", std::to_string(officeLevel));
    std::optional<float> bonus = ParseFloat(bonusText);
    if (!bonus) {
        throw std::runtime_error(
            "VarKeeper: the upgrade table has no number \"reward_bonus\" for office level " +
            std::to_string(officeLevel));
    }
    return MissionReward(mission.TofuRequired, mission.TrackDifficulty, mission.TrackLength, playerLvl,
                         *bonus);
}

// Takes a ready-made mission but replaces its reward and clears its deletion mark. The quota is
// not applied and the mission clock is left alone. The returned index is that of the last place on
// the board.
int VarKeeper::AddMission(Mission mission) {
    mission.Reward = PriceMission(mission);
    mission.ToDelete = false;
    Change change;
    missions.push_back(mission);
    SaveMissions();
    return GetMissionsCount() - 1;
}

void VarKeeper::RegenerateMissions() {
    LoadMissions(true);
}

void VarKeeper::LoadMissions(bool force) {
    if (force) {
        // Clearing and refilling are one change, so if it cannot be stored, the old board returns
        // to memory.
        Change change;
        missions.clear();
        // Written at once so that a quota of 0 cannot bring the old board back at the next start.
        SaveMissions();
        int quota = GetMaxMissionsCount();
        for (int i = 0; i < quota; ++i) {
            GenerateMission(false);
        }
        return;
    }
    // A board with a mission the game could not have made is damaged as a whole: one flipped bit of a
    // reward would pay out billions, a mission of no tofu would stop the race.
    std::function<std::vector<Mission>(std::span<const std::uint8_t>)> parse =
        [limits = StoredMissionLimits()](std::span<const std::uint8_t> bytes) {
            std::vector<Mission> board = ParseMissions(bytes);
            for (std::size_t i = 0; i < board.size(); ++i) {
                // The first implausible mission rejects the whole board. The message counts from
                // 1, so index 0 is reported as mission 1.
                if (std::optional<std::string> problem = ProgressRules::MissionProblem(board[i], limits)) {
                    throw std::runtime_error("mission " + std::to_string(i + 1) + " " + *problem);
                }
            }
            return board;
        };
    if (std::optional<std::vector<Mission>> loaded = ProgressFile::Load(kMissionsFile, parse)) {
        missions = std::move(*loaded);
        return;
    }
    // First start (or a board that could not be read): the first missions are short and easy.
    if (playerLvl == 1 && playerExp == 0) {
        OnLevelUp.Raise();
    }
    // Office level 1 gets five missions whatever its quota says; higher levels fill their quota.
    int count = officeLevel == 1 ? 5 : GetMaxMissionsCount();
    for (int i = 0; i < count; ++i) {
        GenerateMission(true);
    }
}

void VarKeeper::DestroyCurrentMission() {
    // Called for its bounds check alone: a wrong index throws here, before a Change is open or the
    // clock is touched.
    MissionAt(currentMission);
    Change change;
    // Asked while the mission is still on the board; after the removal a full board would no
    // longer be recognised.
    if (GetMissionsCount() >= GetMaxMissionsCount()) {
        // The mission clock stood still while the board was full; it runs again from now.
        SetMissionGenTimeToNow();
    }
    missions[static_cast<std::size_t>(currentMission)].ToDelete = true;
    // Removes every marked mission, including one whose mark was read from the file. Later
    // missions move down, so indexes beyond the removed one change.
    std::erase_if(missions, [](const Mission& m) { return m.ToDelete; });
    SaveMissions();
}

// Opens no Change, unlike its tofu counterpart. Its callers here hold one already, which stores
// the clock together with the board or level that moved it.
void VarKeeper::SetMissionGenTimeToNow() {
    missionGenTime = GetCurrentTime();
    SaveClock("mission_gen_time", missionGenTime);
}

// The inverse of ParseMissions. An empty board becomes an array of no elements, so a cleared board
// is stored as such and not as a missing file.
std::vector<std::uint8_t> VarKeeper::MissionsFile(const std::vector<Mission>& board) {
    std::vector<NrbfClass::Values> values;
    values.reserve(board.size());
    for (const Mission& mission : board) {
        values.push_back(ToValues(mission));
    }
    return NrbfWriter::WriteValueArray(MissionClass(), values);
}

void VarKeeper::SaveMissions() {
    ProgressFile::Save(kMissionsFile, MissionsFile(missions));
}

std::shared_ptr<Sprite> VarKeeper::GetMissionImage(int i) {
    // An empty board or a missing picture table gives null, but a wrong index on a board with
    // missions throws from MissionAt.
    if (missions.empty() || !trackPreview) {
        return nullptr;
    }
    const Mission& m = MissionAt(i);
    return trackPreview->GetSprte(m.roadType, m.biome, m.Obstacle, m.Traffic);
}

std::optional<std::string> VarKeeper::GetMissionTitle(int i) {
    if (missions.empty() || !trackPreview) {
        return std::nullopt;
    }
    const Mission& m = MissionAt(i);
    return trackPreview->GetTitle(m.roadType, m.biome, m.Obstacle, m.Traffic);
}

// --- Vehicles ---

void VarKeeper::UpdateVehicleNames() {
    // The owned and unowned lists hold copies of the cars, so a change of language has to rename
    // them in all three lists.
    for (auto* list : {&vehicles, &inVehicles, &outVehicles}) {
        for (Vehicle& vehicle : *list) {
            vehicle.name = TextKeeper::GetLocalizationValue(vehicle.id);
        }
    }
}

void VarKeeper::LoadVehicles() {
    // Names and order are settled before the cars are copied into the two lists below, which
    // therefore start out translated and sorted by cost.
    UpdateVehicleNames();
    SortByCost(vehicles);

    // The game writes the owned cars only with at least one car of its own among them: a list without any
    // would leave the player no car to drive.
    std::function<std::vector<std::string>(std::span<const std::uint8_t>)> parse =
        [this](std::span<const std::uint8_t> bytes) {
            std::vector<std::string> ids = NrbfReader::ReadStringArray(bytes);
            bool known = std::any_of(ids.begin(), ids.end(), [this](const std::string& id) {
                return std::any_of(vehicles.begin(), vehicles.end(),
                                   [&](const Vehicle& v) { return v.id == id; });
            });
            // One known car is enough to accept the list; unknown ids beside it are reported and
            // dropped further down.
            if (!known) {
                throw std::runtime_error("it names none of the game's cars");
            }
            return ids;
        };
    std::vector<std::string> owned;
    bool storedActive = false;
    if (std::optional<std::vector<std::string>> loaded = ProgressFile::Load(kVehiclesFile, parse)) {
        owned = std::move(*loaded);
        // Tells a stored choice from the default used when the key is missing; only a stored one
        // is checked against the owned cars below.
        storedActive = PlayerPrefs::HasKey("active_vehicle");
        activeVehicle = PlayerPrefs::GetString("active_vehicle", kFirstVehicle);
        for (const std::string& id : owned) {
            if (std::none_of(vehicles.begin(), vehicles.end(),
                             [&](const Vehicle& v) { return v.id == id; })) {
                Debug::LogWarning("VarKeeper: " + std::string(kVehiclesFile) + " names no car \"" + id +
                                  "\"; it is left out");
            }
        }
    } else {
        // First start (or an unreadable garage): the cheapest car, nothing written until a purchase.
        if (!vehicles.empty()) {
            owned.push_back(vehicles.front().id);
        }
        activeVehicle = kFirstVehicle;
    }

    inVehicles.clear();
    outVehicles.clear();
    for (const Vehicle& vehicle : vehicles) {
        // A car named twice in the file is owned twice and gets two entries, which keeps
        // duplicates through a save and a load. An id that matches no car is not counted anywhere
        // and so drops out.
        auto copies = std::count(owned.begin(), owned.end(), vehicle.id);
        if (copies == 0) {
            outVehicles.push_back(vehicle);
        }
        for (; copies > 0; --copies) {
            inVehicles.push_back(vehicle);
        }
    }
    // A stored active car must be one of the owned cars; otherwise the cheapest owned car is driven.
    bool activeOwned = std::any_of(inVehicles.begin(), inVehicles.end(),
                                   [](const Vehicle& v) { return v.id == activeVehicle; });
    if (storedActive && !activeOwned && !inVehicles.empty()) {
        Debug::LogWarning("VarKeeper: the stored active car \"" + activeVehicle +
                          "\" is not owned; driving \"" + inVehicles.front().id + "\"");
        // Changed in memory only; the stored choice stays until SetActiveVehicle writes a new one.
        activeVehicle = inVehicles.front().id;
    }
}

std::vector<std::string> VarKeeper::GetVehiclesByGarageLevel(int lvl) {
    std::vector<std::string> names;
    if (!instanceRef) {
        return names;
    }
    // Gives the translated names, not the ids, in order of cost as LoadVehicles left the list.
    for (const Vehicle& vehicle : instanceRef->vehicles) {
        if (vehicle.garageReq == lvl) {
            names.push_back(vehicle.name);
        }
    }
    return names;
}

// Does not check that the car is owned; the caller has to see to that.
void VarKeeper::SetActiveVehicle(const std::string& id) {
    Change change;
    activeVehicle = id;
    PlayerPrefs::SetString("active_vehicle", activeVehicle);
}

// Searches the full car list, not the owned one. The pointer refers into the keeper's list, so it
// must not outlive that list or a re-sorting of it. Without a keeper or a matching id it is null,
// which the getters below turn into null or 0.
const VarKeeper::Vehicle* VarKeeper::FindActiveVehicle() {
    if (!instanceRef) {
        return nullptr;
    }
    for (const Vehicle& vehicle : instanceRef->vehicles) {
        if (vehicle.id == activeVehicle) {
            return &vehicle;
        }
    }
    return nullptr;
}

const Template* VarKeeper::GetActiveVehicleModel() {
    const Vehicle* vehicle = FindActiveVehicle();
    return vehicle ? vehicle->model : nullptr;
}

int VarKeeper::GetActiveVehicleCapacity() {
    const Vehicle* vehicle = FindActiveVehicle();
    return vehicle ? vehicle->weight : 0;
}

float VarKeeper::GetActiveVehicleSpeed() {
    const Vehicle* vehicle = FindActiveVehicle();
    return vehicle ? static_cast<float>(vehicle->speed) : 0.0f;
}

float VarKeeper::GetActiveVehicleAcceleration() {
    const Vehicle* vehicle = FindActiveVehicle();
    return vehicle ? static_cast<float>(vehicle->acceleration) : 0.0f;
}

float VarKeeper::GetActiveVehicleControl() {
    const Vehicle* vehicle = FindActiveVehicle();
    return vehicle ? static_cast<float>(vehicle->control) : 0.0f;
}

int VarKeeper::GetInVehicleMaxCapacity() {
    // Starts at 1, so even an empty garage yields a capacity from which a mission can be sized.
    int capacity = 1;
    for (const Vehicle& vehicle : inVehicles) {
        capacity = std::max(capacity, vehicle.weight);
    }
    return capacity;
}

// One id per owned entry, duplicates included, which is the form SaveVehicles stores and
// LoadVehicles counts.
std::vector<std::string> VarKeeper::GetInVehicleIds() {
    std::vector<std::string> ids;
    ids.reserve(inVehicles.size());
    for (const Vehicle& vehicle : inVehicles) {
        ids.push_back(vehicle.id);
    }
    return ids;
}

void VarKeeper::BuyVehicle(const std::string& id) {
    auto offered =
        std::find_if(outVehicles.begin(), outVehicles.end(), [&](const Vehicle& v) { return v.id == id; });
    if (offered == outVehicles.end()) {
        Debug::LogError("VarKeeper: BuyVehicle(\"" + id + "\") names no car that is for sale");
        return;
    }
    Change change;
    // Copied before the erase below, which invalidates the iterator and destroys or overwrites the
    // element it points to.
    Vehicle bought = *offered;
    GainPlayerMoney(-bought.cost);
    SetActiveVehicle(id);
    outVehicles.erase(offered);
    SortByCost(outVehicles);
    inVehicles.push_back(std::move(bought));
    SortByCost(inVehicles);
    SaveVehicles();
    // Listeners hear of the purchase only once it is committed. If storing fails, an outermost
    // Change has already put back the money, both lists and the active car.
    if (change.Commit()) OnVehicleBought.Raise(id);
}

void VarKeeper::SetAvailableCars(const std::vector<std::string>& cars) {
    // An empty list is ignored, as it would leave the player without a car.
    if (cars.empty()) {
        return;
    }
    Change change;
    inVehicles.clear();
    outVehicles.clear();
    for (const Vehicle& vehicle : vehicles) {
        // Tests membership and does not count, so an id given twice yields one car here, unlike in
        // LoadVehicles.
        bool owned = std::find(cars.begin(), cars.end(), vehicle.id) != cars.end();
        (owned ? inVehicles : outVehicles).push_back(vehicle);
    }
    SetActiveVehicle(kFirstVehicle);
    SaveVehicles();
}

void VarKeeper::SaveVehicles() {
    ProgressFile::Save(kVehiclesFile, NrbfWriter::WriteStringArray(GetInVehicleIds()));
}

// Returns the statics to their state before Awake and leaves the store untouched. Capacity, volume
// and production time are 0 until ReadProgress looks them up again.
void VarKeeper::ResetStatics() {
    instanceRef.reset();
    completedRaces = 0;
    playerLvl = 1;
    playerExp = 0;
    playerMoney = 1800;
    officeLevel = 1;
    tofuLevel = 1;
    garageLevel = 1;
    storageLevel = 1;
    tofuProdVolume = 0;
    tofuProdTime = 0;
    tofuCompletedTime = 0;
    missionGenTime = 0;
    totalTofu = 4;
    playerLvlUpFactor = 500;
    storageCapacity = 0;
    sceneToLoad.clear();
    currentMission = 0;
    missions.clear();
    missionList.clear();
    firstGenMissionType = 0;
    soundOn = true;
    musicOn = true;
    shadowsOn = false;
    bloomOn = true;
    inVehicles.clear();
    outVehicles.clear();
    activeVehicle = kFirstVehicle;
    trackPreview.reset();
    // Drops the listeners too, so whoever needs these events has to subscribe again.
    OnLevelUp.Clear();
    OnVehicleBought.Clear();
    expUnsaved = false;
    // Without this, a change that failed after the reset could bring the previous session's
    // progress back into memory.
    LastStored<Progress>().reset();
}
