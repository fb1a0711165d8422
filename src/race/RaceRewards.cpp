#include "race/RaceRewards.h"

#include "state/VarKeeper.h"

namespace RaceRewards {

float BaseExperience(int totalScore) {
    return static_cast<float>(totalScore) / 10.0f;
}

float CargoPenalty(float E, int h) {
    return (E / 100.0f * static_cast<float>(h) - E) * 0.5f;
}

float UndeliveredPenalty(float C, int d, int r) {
    // Every mission asks for at least one box; a broken one pays nothing more and takes nothing away.
    if (r < 1) return 0;
    return (static_cast<float>(d) * (C / static_cast<float>(r)) - C) * 0.8f;
}

int AllDeliveredExperience(float E, int L) {
    int k = L <= 9 ? 30 : L <= 19 ? 10 : 3;
    return static_cast<int>(E / 100.0f * 5.0f) + k * L * L;
}

float AllDeliveredMoney(float C) {
    return C / 20.0f;
}

float StarExperience(float E) {
    return E / 100.0f;
}

float CoinMoney(float C) {
    return C / 200.0f;
}

int TensRule(int n) {
    // The same whole tens as the mission rewards.
    return VarKeeper::RoundToTens(n);
}

int AdExperienceOffer(float E, int S, int L) {
    int raw = static_cast<int>(E / 100.0f * 30.0f) +
              static_cast<int>(E / 100.0f * static_cast<float>(S) / 100.0f * 25.0f) + 30 * L * L;
    return TensRule(raw);
}

int AdMoneyOffer(float C, int K) {
    int raw = static_cast<int>(C / 100.0f * 30.0f) +
              static_cast<int>(C / 100.0f * static_cast<float>(K) / 100.0f * 25.0f);
    return TensRule(raw);
}

} // namespace RaceRewards
