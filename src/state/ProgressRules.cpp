/*
 * Computes how progress changes and judges whether stored progress is possible, keeping no state
 * between calls. A new mission goes from the tofu cap to a choice of road lengths, then to a size
 * and a price. The checks reuse the same formulas: a stored reward is compared with the price
 * formula and a snapshot's experience with the level formula. Changing a formula therefore also
 * changes which saved values are accepted.
 */
#include "state/ProgressRules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace ProgressRules {

// The early return also keeps the 64-bit product from overflowing for extreme levels. Level 2072
// gives 2146592000, which still fits 32 bits; 2073 would give 2148664500, which does not.
std::int32_t LvlUpFactor(std::int32_t level) {
    if (level > kMaxPlayerLevel || level < -kMaxPlayerLevel) {
        return std::numeric_limits<std::int32_t>::max();
    }
    std::int64_t factor = static_cast<std::int64_t>(level) * level * 500;
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(factor, std::numeric_limits<std::int32_t>::max()));
}

// One call completes at most one level: level 1 with 400 experience gaining 3000 becomes level 2
// with 2900, and a further gain of 0 makes it level 3 with 900. At the highest level experience
// just accumulates.
Experience GainExperience(std::int32_t level, float exp, int gained) {
    Experience result{level, exp + static_cast<float>(gained), false};
    float factor = static_cast<float>(LvlUpFactor(level));
    if (result.exp >= factor && level < kMaxPlayerLevel) {
        result.exp -= factor;
        result.level = level + 1;
        result.levelUp = true;
    }
    return result;
}

float MaxStoredExperience(std::int32_t level) {
    // The next level stops at the highest one, so level 2072 counts its own need twice. Level 1
    // gives 500 + 2000 = 2500.
    std::int32_t next = std::min(level, kMaxPlayerLevel - 1) + 1;
    return static_cast<float>(LvlUpFactor(level)) + static_cast<float>(LvlUpFactor(next));
}

std::optional<std::int32_t> MoneyAfter(std::int32_t balance, std::int32_t amount) {
    std::int64_t after = static_cast<std::int64_t>(balance) + amount;
    if (amount < 0 && after < 0) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(std::min<std::int64_t>(after, std::numeric_limits<std::int32_t>::max()));
}

std::int32_t CountOneMore(std::int32_t count) {
    return count < std::numeric_limits<std::int32_t>::max() ? count + 1 : count;
}

std::int32_t TofuAfterBatch(std::int32_t stock, std::int32_t volume, std::int32_t capacity) {
    // A stock already above the capacity is kept; the minimum below would cut it down.
    if (stock >= capacity) {
        return stock;
    }
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(static_cast<std::int64_t>(stock) + volume, capacity));
}

std::int32_t TofuAfterSpending(std::int32_t stock, std::int32_t spent) {
    return static_cast<std::int32_t>(std::max<std::int64_t>(static_cast<std::int64_t>(stock) - spent, 0));
}

int TemplateBound(int officeLevel) {
    switch (officeLevel) {
    case 1:
        return 4;
    case 2:
        return 6;
    case 3:
        return 12;
    case 4:
        return 18;
    default:
        return 24;
    }
}

int MissionCap(int storageCapacity, int largestCarCapacity) {
    return std::min(storageCapacity, largestCarCapacity);
}

MissionSize FirstBoardSize() {
    return {1, 2, VarKeeper::trackLengths[0]};
}

int LengthChoices(int cap) {
    return cap <= 5 ? 1 : cap <= 10 ? 2 : 3;
}

// Above a cap of 5, longer roads ask for more tofu: a cap of 8 gives 1 to 5 or 5 to 8, and a cap
// of 15 gives 1 to 5, 5 to 10 or 7 to 15. The index must come from LengthChoices for the same cap,
// or the minimum could exceed the maximum.
MissionSize SizeFor(int cap, int lengthIndex) {
    std::int32_t length = VarKeeper::trackLengths[static_cast<std::size_t>(lengthIndex)];
    if (cap <= 5) {
        return {1, cap, length};
    }
    switch (lengthIndex) {
    case 0:
        return {1, 5, length};
    case 1:
        return {5, cap <= 10 ? cap : 10, length};
    default:
        return {7, cap, length};
    }
}

// The remainder keeps the sign of the amount, so negative amounts move towards zero: 1565 gives
// 1560, 1566 gives 1570 and -126 gives -120.
int RoundToTens(int raw) {
    int digit = raw % 10;
    if (digit <= 5) {
        return raw - digit;
    }
    // The largest amounts cannot round up past the largest integer.
    return raw > std::numeric_limits<int>::max() - 10 ? raw - digit : raw - digit + 10;
}

// For 2 tofu, difficulty 2, length 1100, level 3 and a bonus of 15 this is 200 + 1.5 x (30 + 880)
// = 1565, rounded to 1560. MissionProblem prices with this function too, so new arithmetic can
// make missions already stored fail its check.
int MissionReward(int tofu, int difficulty, int length, int playerLevel, float rewardBonus) {
    // Single precision throughout, as the economy was tuned with it; the length term is an integer first
    // (taken in 64 bits so that no stored or typed value can overflow it).
    float tofuPart = static_cast<float>(tofu) * 100.0f;
    float bonusFactor = rewardBonus / 10.0f;
    float trackPart = static_cast<float>(static_cast<std::int64_t>(difficulty) * length) * 0.4f;
    float levelPart = static_cast<float>(playerLevel) * 10.0f;
    float raw = tofuPart + bonusFactor * (levelPart + trackPart);
    // An amount beyond what an integer holds (or no number at all) is held to it before it is truncated.
    constexpr float kLargest = 2147483520.0f; // the largest float below 2^31
    // The comparison is negated so that a NaN, which compares false, also enters this branch and
    // becomes 0.
    if (!(raw > -kLargest)) {
        raw = std::isnan(raw) ? 0.0f : -kLargest;
    } else if (raw > kLargest) {
        raw = kLargest;
    }
    return RoundToTens(static_cast<int>(raw));
}

// Returns the first problem found. Tofu, road and difficulty come before the reward because its
// limits are computed from them.
std::optional<std::string> MissionProblem(const VarKeeper::Mission& m, const MissionLimits& limits) {
    if (m.TofuRequired < 1 || m.TofuRequired > limits.maxTofu) {
        return "asks for " + std::to_string(m.TofuRequired) + " tofu (1 to " +
               std::to_string(limits.maxTofu) + " can be carried)";
    }
    const auto& lengths = VarKeeper::trackLengths;
    if (std::find(lengths.begin(), lengths.end(), m.TrackLength) == lengths.end()) {
        return "has a road of " + std::to_string(m.TrackLength) + " steps (500, 1100 or 1700)";
    }
    if (m.TrackDifficulty < 1 || m.TrackDifficulty > 3) {
        return "has difficulty " + std::to_string(m.TrackDifficulty) + " (1 to 3)";
    }
    if (m.ToDelete) {
        return "is marked as removed";
    }
    // The reward cannot be less than the formula gives without a bonus at level 1, nor more than it gives
    // with the largest bonus at the player's level.
    int least = MissionReward(m.TofuRequired, m.TrackDifficulty, m.TrackLength, 1,
                              std::min(0.0f, limits.minRewardBonus));
    int most = MissionReward(m.TofuRequired, m.TrackDifficulty, m.TrackLength,
                             std::max(limits.playerLevel, 1), std::max(0.0f, limits.maxRewardBonus));
    // With the default limits, 2 tofu at difficulty 1 on 500 steps may pay from 200 (the tofu
    // alone) to 410.
    if (m.Reward < least || m.Reward > most) {
        return "pays " + std::to_string(m.Reward) + " (" + std::to_string(least) + " to " +
               std::to_string(most) + " for its tofu, road and the player's level)";
    }
    return std::nullopt;
}

Held HoldToRange(std::int32_t value, std::int32_t low, std::int32_t high) {
    // std::clamp needs a low end that is not above the high end, so an upper limit below low is
    // raised to low.
    std::int32_t held = std::clamp(value, low, std::max(low, high));
    return {held, held != value};
}

float HoldExperience(float exp, std::int32_t level) {
    if (!std::isfinite(exp) || exp < 0) {
        return 0;
    }
    return std::min(exp, MaxStoredExperience(level));
}

std::optional<std::string> SnapshotProblem(const Snapshot& s, const SnapshotLimits& limits) {
    std::int64_t capacity = 0;
    // Level 0 would pass the size test and index before the first entry, hence the lower bound.
    // Without a matching entry the capacity stays 0.
    if (s.storageLevel >= 1 && static_cast<std::size_t>(s.storageLevel) <= limits.storageCapacities.size()) {
        capacity = limits.storageCapacities[static_cast<std::size_t>(s.storageLevel - 1)];
    }
    const std::int64_t kMaxInt = std::numeric_limits<std::int32_t>::max();
    std::int64_t maxExp = 0;
    if (s.playerLevel >= 1 && s.playerLevel <= kMaxPlayerLevel) {
        // At level 2072 the limit is about 4.29 billion, so it is cut to what a 32-bit integer
        // holds.
        maxExp = std::min<std::int64_t>(
            static_cast<std::int64_t>(MaxStoredExperience(static_cast<std::int32_t>(s.playerLevel))),
            kMaxInt);
    }
    struct Range {
        const char* what;
        std::int64_t value, low, high;
    };
    // Each level stands before the value whose limit depends on it, so a snapshot with player
    // level 0 and experience 100 is reported for its level.
    const Range ranges[] = {
        {"player level", s.playerLevel, 1, kMaxPlayerLevel},
        {"experience", s.playerExp, 0, maxExp},
        {"money", s.totalMoney, 0, kMaxInt},
        {"office level", s.officeLevel, 1, limits.officeLevels},
        {"tofu level", s.tofuLevel, 1, limits.tofuLevels},
        {"storage level", s.storageLevel, 1, limits.storageLevels},
        {"garage level", s.garageLevel, 1, limits.garageLevels},
        {"tofu", s.totalTofu, 0, capacity},
    };
    for (const Range& r : ranges) {
        if (r.value < r.low || r.value > r.high) {
            return std::string(r.what) + " " + std::to_string(r.value) + " is outside " +
                   std::to_string(r.low) + " to " + std::to_string(r.high);
        }
    }
    for (const std::string& car : s.cars) {
        if (std::find(limits.knownCars.begin(), limits.knownCars.end(), car) == limits.knownCars.end()) {
            return "the car \"" + car + "\" is not one of the game's";
        }
    }
    // The restore drives the first car again, so it must be among the cars restored (when the game has it).
    bool activeKnown = std::find(limits.knownCars.begin(), limits.knownCars.end(), limits.activeCar) !=
                       limits.knownCars.end();
    if (activeKnown && !s.cars.empty() &&
        std::find(s.cars.begin(), s.cars.end(), limits.activeCar) == s.cars.end()) {
        return "the cars leave out \"" + limits.activeCar + "\", which a restore drives";
    }
    return std::nullopt;
}

} // namespace ProgressRules
