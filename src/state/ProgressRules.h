#pragma once

// The rules of progress as plain arithmetic over plain values: levels and experience, money, the tofu stock,
// how a new mission is chosen and priced, and which stored values the game could have written. The progress
// store keeps the values and calls these; nothing here reads a store, a file or a table.

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "state/VarKeeper.h"

namespace ProgressRules {

// --- Levels and experience ---

// The highest player level whose experience need (level x level x 500) fits a 32-bit integer. No honest
// game comes near it; a stored level above it is held to it.
inline constexpr std::int32_t kMaxPlayerLevel = 2072;
// The experience that completes `level`: level x level x 500, held within 32 bits.
std::int32_t LvlUpFactor(std::int32_t level);
// A level and the experience gathered inside it.
struct Experience {
    std::int32_t level = 1;
    float exp = 0;
    bool levelUp = false; // the gain completed a level
};
// Adds `gained` to `exp` at `level`: completes at most one level, keeping the surplus (which a later gain,
// even of 0, may turn into the next level). The highest level is never passed.
Experience GainExperience(std::int32_t level, float exp, int gained);
// The most experience a stored `level` can hold: what completes it and the next one. A single gain keeps
// its surplus over one level, so an honest store holds less.
float MaxStoredExperience(std::int32_t level);

// --- Money and counters ---

// The balance after adding a signed `amount`, or nothing when a payment is larger than the balance. A gain
// stops at the largest 32-bit balance.
std::optional<std::int32_t> MoneyAfter(std::int32_t balance, std::int32_t amount);
// The largest count a stored counter may hold: a billion more runs or saves still fit in 32 bits.
inline constexpr std::int32_t kMaxCounter = INT_MAX / 2;
// `count` + 1, never past the largest 32-bit integer.
std::int32_t CountOneMore(std::int32_t count);

// --- Tofu ---

// The stock after one production batch of `volume`, at most `capacity` (and unchanged when already full).
std::int32_t TofuAfterBatch(std::int32_t stock, std::int32_t volume, std::int32_t capacity);
// The stock after taking `spent` out of it, at least 0.
std::int32_t TofuAfterSpending(std::int32_t stock, std::int32_t spent);

// --- Missions ---

// How many of the templates a new mission is drawn from at `officeLevel`: higher office levels open more
// kinds of road.
int TemplateBound(int officeLevel);
// The most tofu a new mission asks for: the smaller of the storage and the largest owned car.
int MissionCap(int storageCapacity, int largestCarCapacity);
// The tofu (both ends included) and road length of one kind of new mission.
struct MissionSize {
    int minTofu = 1;
    int maxTofu = 1;
    std::int32_t length = 500;
};
// The size of every mission of the first board: one or two tofu on the shortest road.
MissionSize FirstBoardSize();
// How many road lengths a mission of `cap` tofu may take (1 to 3): longer roads need more room.
int LengthChoices(int cap);
// The size of a mission of `cap` whose length was drawn as `lengthIndex` (0 .. LengthChoices(cap) - 1).
MissionSize SizeFor(int cap, int lengthIndex);
// Rounds a whole amount to tens: a last digit up to 5 rounds down, 6 or more rounds up.
int RoundToTens(int raw);
// The money a mission pays: tofu x 100 + (bonus / 10) x (level x 10 + difficulty x length x 0.4) in single
// precision (difficulty x length in integers first), truncated and rounded to tens.
int MissionReward(int tofu, int difficulty, int length, int playerLevel, float rewardBonus);

// What a stored mission may hold: what mission generation, or the game's own command line, can give.
struct MissionLimits {
    int maxTofu = 20;          // the largest storage or car, whichever is smaller
    int playerLevel = 1;       // the player's level now: no mission was priced at a higher one
    float minRewardBonus = 10; // the smallest and largest "reward_bonus" of the office table
    float maxRewardBonus = 10;
};
// Why `mission` cannot be one the game wrote, or nothing when it can.
std::optional<std::string> MissionProblem(const VarKeeper::Mission& mission, const MissionLimits& limits);

// --- Stored values ---

// `value` held to [low, high]; `held` tells whether it had to be.
struct Held {
    std::int32_t value = 0;
    bool held = false;
};
Held HoldToRange(std::int32_t value, std::int32_t low, std::int32_t high);
// Stored experience held to [0, MaxStoredExperience(level)]; an infinite value or no number at all is 0.
float HoldExperience(float exp, std::int32_t level);

// --- Cloud snapshots ---

// The progress a cloud restore would apply.
struct Snapshot {
    std::int64_t playerLevel = 1;
    std::int64_t playerExp = 0;
    std::int64_t totalMoney = 0;
    std::int64_t totalTofu = 0;
    std::int64_t officeLevel = 1;
    std::int64_t tofuLevel = 1;
    std::int64_t storageLevel = 1;
    std::int64_t garageLevel = 1;
    std::vector<std::string> cars; // empty: the owned cars stay
};
// What a snapshot may hold: the rooms' highest levels, the storage's capacity at each level (from level 1),
// the catalogue's cars and the car a restore makes active.
struct SnapshotLimits {
    int officeLevels = 1;
    int tofuLevels = 1;
    int storageLevels = 1;
    int garageLevels = 1;
    std::vector<int> storageCapacities;
    std::vector<std::string> knownCars;
    std::string activeCar; // a restore drives it, so a car list must hold it when the catalogue does
};
// Why `snapshot` cannot be progress the game made, or nothing when it can.
std::optional<std::string> SnapshotProblem(const Snapshot& snapshot, const SnapshotLimits& limits);

} // namespace ProgressRules
