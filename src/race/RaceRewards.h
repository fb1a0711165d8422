#pragma once

// The arithmetic of a run's reward: what the score, the cargo, the deliveries, the stars and the coins are
// worth in experience and money, and what the bonus video offers on top. E is the base experience (the score
// over 10), C the base money (the mission's reward), L the player level when the value is taken. Shares are
// worked out as products over one division, in double precision, so that a share that comes out whole is
// whole (5 % of 230 is 11.5, and 40 % of 500 is 200, not 199.99998) before anything is truncated.
namespace RaceRewards {
// The base experience of a total score.
float BaseExperience(int totalScore);
// Experience lost to a damaged cargo of health h (0 .. 100): half of E's share of the missing health (0 or
// negative).
float CargoPenalty(float E, int h);
// Money lost for undelivered tofu, d of r delivered: 0.8 of C's share of the missing boxes (0 or negative).
float UndeliveredPenalty(float C, int d, int r);
// The experience for delivering all the tofu: 5 % of E plus a level part k x L x L, k = 30 up to level 9, 10
// up to level 19 and 3 from level 20 on.
int AllDeliveredExperience(float E, int L);
// The money for delivering all the tofu.
float AllDeliveredMoney(float C);
// The experience S caught stars are worth: 1 % of E each.
float StarExperience(float E, int S);
// The money K caught coins are worth: 0.5 % of C each.
float CoinMoney(float C, int K);
// Takes n to whole tens: a last digit of 0 to 5 goes down, 6 to 9 goes up (915 -> 910, 916 -> 920).
int TensRule(int n);
// The bonus video's experience offer for S stars at level L, before the refund of the cargo penalty.
int AdExperienceOffer(float E, int S, int L);
// The bonus video's money offer for K coins, before the refund of the undelivered penalty.
int AdMoneyOffer(float C, int K);
} // namespace RaceRewards
