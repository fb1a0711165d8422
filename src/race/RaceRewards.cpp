#include "race/RaceRewards.h"

#include "state/VarKeeper.h"

namespace RaceRewards {

float BaseExperience(int totalScore) {
    return static_cast<float>(totalScore) / 10.0f;
}

float CargoPenalty(float E, int h) {
    return static_cast<float>(-0.5 * E * (100 - h) / 100);
}

float UndeliveredPenalty(float C, int d, int r) {
    // Every mission asks for at least one box; a broken one pays nothing more and takes nothing away.
    if (r < 1) return 0;
    return static_cast<float>(-4.0 * C * (r - d) / (5.0 * r));
}

int AllDeliveredExperience(float E, int L) {
    int k = L <= 9 ? 30 : L <= 19 ? 10 : 3;
    return static_cast<int>(E * 5.0 / 100) + k * L * L;
}

float AllDeliveredMoney(float C) {
    return static_cast<float>(C / 20.0);
}

float StarExperience(float E, int S) {
    return static_cast<float>(static_cast<double>(E) * S / 100);
}

float CoinMoney(float C, int K) {
    return static_cast<float>(static_cast<double>(C) * K / 200);
}

int TensRule(int n) {
    // The same whole tens as the mission rewards.
    return VarKeeper::RoundToTens(n);
}

int AdExperienceOffer(float E, int S, int L) {
    int raw = static_cast<int>(E * 30.0 / 100) + static_cast<int>(E * S * 25.0 / 10000) + 30 * L * L;
    return TensRule(raw);
}

int AdMoneyOffer(float C, int K) {
    int raw = static_cast<int>(C * 30.0 / 100) + static_cast<int>(C * K * 25.0 / 10000);
    return TensRule(raw);
}

} // namespace RaceRewards
