/*
 * Plays the results window after a finished run and pays the run out. ShowResults starts one
 * sequence whose parts are awaited in order and share a Run record: score becomes experience,
 * penalties and bonuses are added up, and the sums are paid. A tap raises a skip flag that stays
 * up until ClearSkip, so the places of those calls decide how far one tap reaches. Skipping cuts
 * waits and motion, not amounts, which are settled outside the animations. After the payment
 * AdReward can start a second sequence, which works from members because the Run record is gone by
 * then.
 */
#include "race/RaceResults.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "office/FillBar.h"
#include "office/SkipAnimTouch.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Text.h"
#include "race/MusicManager.h"
#include "race/RaceInterface.h"
#include "race/RaceManager.h"
#include "race/RaceRewards.h"
#include "state/CloudSaving.h"
#include "state/TextKeeper.h"
#include "state/VarKeeper.h"
#include "vehicle/CarManager.h"

namespace {
void Show(const Ref<Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

// Cuts the fraction off toward zero rather than rounding, so 20.6 shows as 20 and -12.5 as -12.
// PayTotals casts its parts the same way, which makes the labels add up to the totals.
std::string Number(float value) {
    return NumberFormat::N0(static_cast<long long>(value));
}

std::string Percent(float health) {
    return std::to_string(static_cast<int>(health)) + "%";
}

std::string LevelText(int level) {
    return TextKeeper::GetLocalizationValue("LEVEL") + " " + std::to_string(level);
}

// A normalizedTime of 0 starts the clip over, which repeated clips such as the box throw need, and
// 1 jumps to its end, which is how skipped parts reach their final picture.
void Play(const Ref<Animator>& animator, const char* state, float normalizedTime = Animator::kKeepTime) {
    if (animator) animator->Play(state, 0, normalizedTime);
}

void PlaySound(const Ref<AudioSource>& source) {
    if (source) source->Play();
}

// The search goes on behind the inserted value, so a value that contains the placeholder is not
// replaced again without end. The placeholder must not be empty, because an empty one is found at
// every position.
void ReplaceAll(std::string& text, const std::string& placeholder, const std::string& value) {
    for (size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
}
} // namespace

void RaceResults::Awake() {
    MuteResultSounds();
}

// Null when either the race screen or its driver is not set. Callers then fall back to neutral
// values (full health, zero counts), so the window can still run through.
RaceManager* RaceResults::Driver() const {
    return raceInterface && raceInterface->raceManager ? raceInterface->raceManager.get() : nullptr;
}

bool RaceResults::SkipDetected() const {
    return skipAnimTouch && skipAnimTouch->IsTouchDetected();
}

void RaceResults::ClearSkip() {
    if (skipAnimTouch) skipAnimTouch->SetTouchDetected(false);
}

// Called for every counting step: it starts the sound again only once the last playback has ended,
// so ticks do not cut each other off. After a tap no new playback starts, but one already running
// goes on until StopCounter.
void RaceResults::TickCounter() {
    if (rewardCounter && !rewardCounter->isPlaying() && !SkipDetected()) rewardCounter->Play();
}

void RaceResults::StopCounter() {
    if (rewardCounter) rewardCounter->Stop();
}

void RaceResults::MuteResultSounds() {
    // The two finish sounds belong to the music, the counters to the sound effects.
    bool music = VarKeeper::GetMusicStatus();
    bool sound = VarKeeper::GetSoundStatus();
    for (const Ref<AudioSource>* source : {&raceFinishSound, &raceFinishWaiting})
        if (*source) (*source)->SetMute(!music);
    for (const Ref<AudioSource>* source : {&rewardCounter, &rewardCounterTotal, &levelUp, &tofuboxThrow})
        if (*source) (*source)->SetMute(!sound);
}

void RaceResults::SaveResultsToCloud() {
    // The paid run is worth keeping in the cloud.
    if (CloudSaving::instance) CloudSaving::instance->SetCloudVars();
}

Sequence RaceResults::WaitOrSkip(float seconds) {
    // Real time, and a tap ends it at once.
    double end = Time::realtimeAsDouble() + seconds;
    // The flag is checked before the first frame, so a tap that is still pending makes the wait
    // take no frame at all.
    while (!SkipDetected() && Time::realtimeAsDouble() < end)
        co_await Wait::Frame();
}

// Reads the length of whatever state layer 0 is in at the moment of the call. Callers that have
// just called Play therefore let a frame pass first, or they could measure the previous clip.
// Without an animator the length is 0 and the wait ends at once.
Sequence RaceResults::WaitForAnimator(Animator* animator) {
    float length = animator ? animator->GetCurrentAnimatorStateInfo(0).length : 0;
    co_await WaitOrSkip(length);
}

Sequence RaceResults::EasedCount(float amount, float budget, std::function<void(float)> show) {
    // Fast at first and slowing down as the rest shrinks; a tap completes it at once. The shown values
    // follow the amount counted so far, and the last step takes exactly what is left, so they land on their
    // targets instead of a rounding error short of them.
    const float total = amount;
    while (amount > 0) {
        if (!SkipDetected()) co_await Wait::Frame();
        float dt = Time::deltaTime();
        // Amount and time left shrink together, so the steps stay even: 100 over 2 s with frames
        // of 0.5 s goes 25, 25, 25, and the last 25 is taken whole because the budget no longer
        // exceeds the frame. That same test keeps the division away from a zero or negative
        // budget. For an amount of 0 the loop never runs and show is not called, so callers that
        // need a final label write it themselves.
        float step = SkipDetected() || budget <= dt ? amount : amount * dt / budget;
        amount -= step;
        budget -= dt;
        TickCounter();
        show(amount > 0 ? total - amount : total);
    }
}

// Call it after GainPlayerExp has returned true, when the store already holds the new level that
// the label reads. The arrow clip restarts from 0 so that several level-ups in one payment each
// show.
void RaceResults::ShowLevelUp() {
    PlaySound(levelUp);
    if (lvlUpArrow) lvlUpArrow->SetActive(true);
    Play(lvlUpArrowAnimator, "LvlUpArrow", 0);
    Show(playerLevel, LevelText(VarKeeper::GetPlayerLvl()));
}

Sequence RaceResults::PayExperience(int amount, bool adBonus) {
    // Point by point into the store, level-ups shown the moment they happen; the last step is the exact
    // remainder, so the store receives the amount, no more and no less.
    float need = static_cast<float>(VarKeeper::GetPlayerLvlUpFactor());
    int paid = 0;
    int rest = amount;
    // The payment is planned to take between half a second and one second: 200 points get 0.5 s,
    // 500 or more get 1 s.
    float budget = std::clamp(static_cast<float>(amount) / 500.0f, 0.5f, 1.0f);
    // A run's payment goes through the loop once even for an amount of 0: it gains 0 points but
    // still draws the bar and the label. A video bonus of 0 skips the loop.
    bool running = adBonus ? amount >= 1 : true;
    while (running) {
        float dt = Time::deltaTime();
        // With 200 points left, a budget of 0.5 s and a frame of 0.025 s the step is 10. The cast
        // can give 0, and a budget already used up gives a negative share; the floor of one point
        // below keeps the loop moving in both cases.
        int step = static_cast<int>(static_cast<float>(rest) * dt / budget);
        if (step < 2) step = 1;
        rest -= step;
        if (rest <= 0) {
            running = false;
            // The step may have gone past the remainder, so it is worked out again from what has
            // really been paid: with 200 due and 195 paid it becomes 5.
            step = amount - paid;
        }
        budget -= dt;
        if (VarKeeper::GainPlayerExp(step, false)) {
            ShowLevelUp();
            // The new level has its own threshold, and the bar and label below must be drawn
            // against that one.
            need = static_cast<float>(VarKeeper::GetPlayerLvlUpFactor());
        }
        paid += step;
        if (expBar) expBar->SetFilling(VarKeeper::GetPlayerExp(), 0, need);
        Show(playerExp,
             NumberFormat::Default(VarKeeper::GetPlayerExp()) + " / " + NumberFormat::Default(need));
        // After a tap the loop no longer waits, so the remaining points go into the store within
        // the same frame.
        if (running && !SkipDetected()) co_await Wait::Frame();
    }
    if (!SkipDetected()) co_await Wait::Frame();
    if (!SkipDetected()) co_await WaitForAnimator(raceCompleteAnimator.get());
}

void RaceResults::OfferRating() {
    // The key is the one RaceInterface::RateTheApp stores under kRateTheAppKey, so the two
    // spellings must stay equal or the offer would come back after the link was opened.
    if (!rateTheApp || PlayerPrefs::HasKey("RATE_THE_APP")) return;
    if (PlayerPrefs::HasKey("completed_races") && PlayerPrefs::GetInt("completed_races") >= 20)
        rateTheApp->SetActive(true);
}

void RaceResults::ShowResults() {
    StartSequence(RaceCompleteSequence());
}

Sequence RaceResults::RaceCompleteSequence() {
    // The record lives in this sequence's frame and the parts take it by reference, so they must
    // be awaited here and not started on their own. Their order matters too: CountExperience fills
    // E and C, CountPenalties assigns the bonuses that later parts add to, and PayTotals needs
    // them finished.
    Run run;
    co_await OpenWindow(run);
    co_await CountScore(run);
    co_await CountExperience(run);
    co_await CountPenalties(run);
    co_await ThrowDeliveredTofu(run);
    co_await ThrowUndeliveredTofu(run);
    co_await DriveOff();
    co_await CountStars(run);
    co_await CountCoins(run);
    co_await PayTotals(run);
    co_await Close(run);
}

Sequence RaceResults::OpenWindow(Run& run) {
    // The music fades, the car falls silent and its controls lock (done by RaceCompleted), the finish sounds
    // start as they are switched on.
    RaceManager* driver = Driver();
    // Repeated after Awake because the sound settings may have changed since, and done before the
    // sources are enabled so that a muted one is not heard starting.
    MuteResultSounds();
    for (const Ref<AudioSource>* source : {&raceFinishSound, &raceFinishWaiting})
        if (*source) (*source)->SetEnabled(true);
    if (raceInterface && raceInterface->canvasRaceComplete)
        raceInterface->canvasRaceComplete->SetActive(true);
    run.health = driver ? driver->GetCargoHealth() : 100;
    // Kept in a member for the video bonus, which counts the health up from it after the run
    // record is gone.
    resultsHealth_ = run.health;
    Show(cargoHealthCompletedRace, Percent(static_cast<float>(run.health)));
    Show(playerLevel, LevelText(VarKeeper::GetPlayerLvl()));
    run.need = VarKeeper::GetPlayerLvlUpFactor();
    Show(playerExp, NumberFormat::Default(VarKeeper::GetPlayerExp()) + " / " + std::to_string(run.need));
    if (expBar) expBar->SetFilling(VarKeeper::GetPlayerExp(), 0, static_cast<float>(run.need));
    run.delivered = driver ? driver->GetTofuDelivered() : 0;
    run.required = driver ? driver->GetTofuRequired() : 0;
    // A run that lost boxes on the way is not called delivered while it shows the coins they cost.
    Show(raceCompleteTitle, TextKeeper::GetLocalizationValue(
                                run.delivered >= run.required ? "RACE_COMPLETE" : "RACE_PARTLY_DELIVERED"));
    const int mission = VarKeeper::GetCurrentMission();
    // Remembered now because Close must take a mission off the board only if the run had one.
    run.hasMission = mission >= 0 && mission < VarKeeper::GetMissionsCount();
    run.reward = run.hasMission ? VarKeeper::GetMissionReward(mission) : 0;
    for (const Ref<Text>* label : {&expReward, &expBonus, &expTotal, &coinBonus, &coinTotal})
        Show(*label, "0");
    Show(coinReward, NumberFormat::N0(run.reward));
    if (raceInterface && raceInterface->canvasRace) raceInterface->canvasRace->SetActive(false);
    Play(raceCompleteAnimator, "RaceCompleteWindowShow");
    if (skipAnimTouch) skipAnimTouch->SetActive(true);
    // Gives the window's clip a frame to begin, since CountScore reads its length first thing.
    co_await Wait::Frame();
}

Sequence RaceResults::CountScore(Run& run) {
    RaceManager* driver = Driver();
    float windowWait = raceCompleteAnimator ? raceCompleteAnimator->GetCurrentAnimatorStateInfo(0).length : 0;
    const int bankedScore = driver ? driver->GetTotalDriftScore() : 0;
    float shown = static_cast<float>(bankedScore);
    Show(totalDriftScoreRaceCompleteText, NumberFormat::N0(bankedScore));
    // The drift still in progress at the finish is not in the banked total yet; it is counted onto
    // the label here and added to the real total after the loop.
    float diff = driver ? static_cast<float>(driver->GetCurrentDriftScoreRound()) : 0;
    float time = std::min(diff / 1000.0f, 1.0f);
    while (diff >= 1) {
        if (!SkipDetected()) co_await Wait::Frame();
        // Skipped, the count is complete: the total is shown right below.
        if (SkipDetected()) break;
        float dt = Time::deltaTime();
        windowWait -= dt;
        // A drift of 500 starts with a time of 0.5, so a frame of 0.02 s moves 20 points. The time
        // shrinks at 0.4 of real speed, which makes later steps smaller as the rest dwindles.
        float step = diff * dt / time;
        diff -= step;
        shown += step;
        time -= 0.4f * dt;
        Show(totalDriftScoreRaceCompleteText, NumberFormat::N0(static_cast<long long>(std::lround(shown))));
        // A negative time would turn the steps around and count backwards.
        if (time < 0) break;
    }
    // The drift is banked into the total (the driver is looked up again after every frame waited).
    driver = Driver();
    if (driver) driver->ResetCurrentDriftScore();
    // Read after the banking, which raises the total at once: 1200 banked and a drift of 350 give
    // 1550. The experience is worked out from this number.
    run.totalScore = driver ? driver->GetTotalDriftScore() : bankedScore;
    Show(totalDriftScoreRaceCompleteText, NumberFormat::N0(run.totalScore));
    // The counting ran while the window was still coming in, so only the rest of the window's clip
    // is waited for.
    if (windowWait > 0 && !SkipDetected()) co_await WaitOrSkip(windowWait);
    driver = Driver();
    if (driver) driver->SetCameraActive(false);
    co_await WaitOrSkip(0.5f);
}

Sequence RaceResults::CountExperience(Run& run) {
    coinRewardValue = static_cast<float>(run.reward);
    if (SkipDetected()) {
        Play(raceCompleteAnimator, "RaceCompleteWindowShow", 1);
        co_await Wait::Frame();
    }
    // The tap that hurried the window in is used up here, so the experience count still plays.
    ClearSkip();
    run.E = RaceRewards::BaseExperience(run.totalScore);
    run.C = coinRewardValue;
    expRewardValue = run.E;
    const float totalScore = static_cast<float>(run.totalScore);
    // The score label gives up ten points for each experience point counted. It is set to 0
    // afterwards, whatever the run-down reached.
    co_await EasedCount(run.E, std::clamp(run.E / 500.0f, 0.5f, 2.0f), [&](float counted) {
        Show(expReward, Number(counted));
        Show(totalDriftScoreRaceCompleteText, Number(totalScore - 10 * counted));
    });
    ClearSkip();
    Show(totalDriftScoreRaceCompleteText, "0");
    Show(expReward, Number(run.E));
    Show(playerExp,
         std::to_string(static_cast<int>(VarKeeper::GetPlayerExp())) + " / " + std::to_string(run.need));
}

Sequence RaceResults::CountPenalties(Run& run) {
    const float E = run.E;
    const int h = run.health;
    // Assigned, not added: both bonuses start the run as its penalties. The copies below keep the
    // penalties apart from the bonuses added later, because Close returns them through the video
    // reward. The coin penalty is not shown yet; ThrowUndeliveredTofu counts it box by box.
    expBonusValue = RaceRewards::CargoPenalty(E, h);
    coinBonusValue = RaceRewards::UndeliveredPenalty(run.C, run.delivered, run.required);
    expTofuDestroy = expBonusValue;
    coinTofuDestroy = coinBonusValue;
    if (h < 100) {
        Show(cargoHealthCompletedRace, "100%");
        const float missing = static_cast<float>(100 - h);
        // The bonus shown runs down with the health straight to the penalty, half the missing share of E,
        // rather than past it to the whole share and back.
        const float penalty = expBonusValue;
        // Every 30 percent lost takes a second, within 0.5 to 2 s: a health of 70 counts for 1 s,
        // a health of 40 or less for 2 s.
        co_await EasedCount(missing, std::clamp(missing / 30.0f, 0.5f, 2.0f), [&](float counted) {
            Show(cargoHealthCompletedRace, Percent(100 - counted));
            Show(expBonus, Number(penalty * counted / missing));
        });
        Show(cargoHealthCompletedRace, Percent(static_cast<float>(h)));
        Show(expBonus, Number(expBonusValue));
    }
    if (!SkipDetected()) co_await WaitOrSkip(0.5f);
}

Sequence RaceResults::ThrowDeliveredTofu(Run& run) {
    const int d = run.delivered;
    const int r = run.required;
    ClearSkip();
    Play(deliveryTofuGroupAnimator, "RaceCompleteTofuShowHouse");
    if (!SkipDetected()) {
        co_await Wait::Frame();
        co_await WaitForAnimator(deliveryTofuGroupAnimator.get());
    }
    // Whole-number division speeds the throws up by tens: up to 9 boxes run at speed 1, 10 to 19
    // at 2, 20 to 29 at 3.
    if (tofuDeliveryCarAnimator) tofuDeliveryCarAnimator->SetFloat("tofu_box_throw_speed", d / 10 + 1);
    for (int i = 1; i <= d; ++i) {
        // After a tap the remaining boxes run through without taking a frame.
        if (SkipDetected()) continue;
        PlaySound(tofuboxThrow);
        Play(tofuDeliveryCarAnimator, "RaceCompleteTofuBoxThrow", 0);
        co_await Wait::Frame();
        co_await WaitForAnimator(tofuDeliveryCarAnimator.get());
        if (tofuHouseFillBar)
            tofuHouseFillBar->SetFillingVertical(static_cast<float>(i), 0, static_cast<float>(r));
    }
    StopCounter();
    // Also holds when nothing was required. The bonus is added whether or not the part was
    // skipped; a tap drops just its animation.
    if (d >= r) {
        const int allCoins = static_cast<int>(RaceRewards::AllDeliveredMoney(run.C));
        const int allExp = RaceRewards::AllDeliveredExperience(run.E, VarKeeper::GetPlayerLvl());
        Show(rewardForDeliveredTofuCoins, "+ " + NumberFormat::N0(allCoins));
        Show(rewardForDeliveredTofuExp, "+ " + NumberFormat::N0(allExp));
        coinBonusValue += RaceRewards::AllDeliveredMoney(run.C);
        expBonusValue += static_cast<float>(allExp);
        Show(coinBonus, Number(coinBonusValue));
        Show(expBonus, Number(expBonusValue));
        if (!SkipDetected() && rewardForTofuDeliveredAnim) {
            rewardForTofuDeliveredAnim->gameObject().SetActive(true);
            rewardForTofuDeliveredAnim->Play("RewardForDeliveredTofu");
        }
    }
    if (!SkipDetected()) {
        // A tap does not shorten this wait, so the clip has to end by itself: a looping one would
        // hold the sequence here, before the run is paid.
        while (rewardForTofuDeliveredAnim && rewardForTofuDeliveredAnim->isPlaying())
            co_await Wait::Frame();
        if (d < r) co_await WaitOrSkip(0.5f);
    }
}

Sequence RaceResults::ThrowUndeliveredTofu(Run& run) {
    // Each box that never arrived takes its share of the money into the trash box.
    if (!SkipDetected()) {
        Play(tofuDeliveryCarAnimator, "RaceCompleteCarAnimation");
        Play(deliveryTofuGroupAnimator, "RaceCompleteTofuShowTrashbox");
        co_await Wait::Frame();
        co_await WaitForAnimator(deliveryTofuGroupAnimator.get());
    }
    const int n = std::max(0, run.required - run.delivered);
    // With boxes missing, the all-delivered bonus was not added, so the coin bonus is still the
    // bare penalty. The share is cut to a whole number: -100 over 3 boxes shows -33, -66, -99, and
    // the label is set to the full -100 after the loop. The test for n avoids dividing by zero.
    const int perBox = n >= 1 ? static_cast<int>(coinBonusValue) / n : 0;
    for (int i = 1; i <= n; ++i) {
        if (SkipDetected()) continue;
        if (tofuDeliveryCarAnimator) tofuDeliveryCarAnimator->SetFloat("tofu_box_throw_speed", n / 10 + 1);
        PlaySound(tofuboxThrow);
        Play(tofuDeliveryCarAnimator, "RaceCompleteTofuBoxThrow", 0);
        co_await Wait::Frame();
        co_await WaitForAnimator(tofuDeliveryCarAnimator.get());
        if (tofuTrashFillBar)
            tofuTrashFillBar->SetFillingVertical(static_cast<float>(i), 0, static_cast<float>(run.required));
        Show(coinBonus, NumberFormat::N0(perBox * i));
    }
    StopCounter();
    Show(coinBonus, Number(coinBonusValue));
    if (!SkipDetected()) co_await WaitOrSkip(0.5f);
}

Sequence RaceResults::DriveOff() {
    // The scene stays as the window's picture of the run, the house and the trash box side by side with
    // what each received; only the car goes (at once when skipped).
    if (!SkipDetected()) {
        Play(tofuDeliveryCarAnimator, "RaceCompleteCarAnimation");
        Play(deliveryTofuGroupAnimator, "RaceCompleteTofuExit");
        co_await Wait::Frame();
        co_await WaitForAnimator(deliveryTofuGroupAnimator.get());
    } else {
        Play(deliveryTofuGroupAnimator, "RaceCompleteTofuExit", 1);
    }
    if (tofuDeliveryCarAnimator) tofuDeliveryCarAnimator->gameObject().SetActive(false);
    if (rewardForTofuDeliveredAnim) rewardForTofuDeliveredAnim->gameObject().SetActive(false);
    // A tap during the tofu scene ends here and does not skip the star count.
    ClearSkip();
}

Sequence RaceResults::CountStars(Run& run) {
    RaceManager* driver = Driver();
    run.stars = driver ? static_cast<float>(driver->GetStars()) : 0;
    run.coins = driver ? static_cast<float>(driver->GetCoins()) : 0;
    const float S = run.stars;
    const float E = run.E;
    Show(expBonusNoticeText, NumberFormat::Default(S));
    Show(coinBonusNoticeText, NumberFormat::Default(run.coins));
    if (expBonusNoticeAnimator) expBonusNoticeAnimator->gameObject().SetActive(true);
    if (!SkipDetected()) {
        Play(expBonusNoticeAnimator, "BonusNoticeShow");
        co_await Wait::Frame();
        co_await WaitForAnimator(expBonusNoticeAnimator.get());
    }
    if (!SkipDetected()) co_await WaitOrSkip(0.5f);
    const float bonusBefore = expBonusValue;
    // Each star is worth one percent of the base experience on the label: with E at 300, 5 stars
    // add 15. The sum itself is changed after the count, so a skipped count gives the same result.
    co_await EasedCount(S, std::clamp(S / 10.0f, 0.5f, 2.0f), [&](float counted) {
        Show(expBonusNoticeText, std::to_string(static_cast<int>(S - counted)));
        Show(expBonus, Number(bonusBefore + counted * E / 100.0f));
    });
    StopCounter();
    expBonusValue += RaceRewards::StarExperience(E, static_cast<int>(S));
    Show(expBonus, Number(expBonusValue));
    if (!SkipDetected()) {
        Play(expBonusNoticeAnimator, "BonusNoticeHide");
        co_await WaitOrSkip(0.5f);
    }
}

Sequence RaceResults::CountCoins(Run& run) {
    const float K = run.coins;
    const float C = run.C;
    // The flag is not cleared after the star count, so a tap made there skips the coins as well,
    // up to PayTotals.
    if (!SkipDetected()) {
        if (coinBonusNoticeAnimator) coinBonusNoticeAnimator->gameObject().SetActive(true);
        Play(coinBonusNoticeAnimator, "BonusNoticeShow");
        co_await Wait::Frame();
        co_await WaitForAnimator(coinBonusNoticeAnimator.get());
        co_await WaitOrSkip(0.5f);
    }
    const float bonusBefore = coinBonusValue;
    // Each coin adds half a percent of the mission's money: with C at 400, 10 coins add 20.
    co_await EasedCount(K, std::clamp(K / 10.0f, 0.5f, 2.0f), [&](float counted) {
        Show(coinBonusNoticeText, std::to_string(static_cast<int>(K - counted)));
        Show(coinBonus, Number(bonusBefore + counted * C / 200.0f));
    });
    // The tick loop would otherwise run on through the payment.
    StopCounter();
    coinBonusValue += RaceRewards::CoinMoney(C, static_cast<int>(K));
    Show(coinBonus, Number(coinBonusValue));
    if (!SkipDetected()) {
        Play(coinBonusNoticeAnimator, "BonusNoticeHide");
        co_await Wait::Frame();
        co_await WaitForAnimator(coinBonusNoticeAnimator.get());
    }
}

Sequence RaceResults::PayTotals(Run& run) {
    ClearSkip();
    // Both parts lose their fractions before they are added, to match the labels: 100.6 and 20.6
    // give 120, not 121.
    expTotalValue = static_cast<int>(run.E) + static_cast<int>(expBonusValue);
    coinTotalValue = static_cast<int>(run.C) + static_cast<int>(coinBonusValue);
    Show(expTotal, NumberFormat::N0(expTotalValue));
    Show(coinTotal, NumberFormat::N0(coinTotalValue));
    for (const Ref<Animator>* notice : {&expBonusNoticeAnimator, &coinBonusNoticeAnimator})
        if (*notice) (*notice)->gameObject().SetActive(false);
    for (const Ref<Text>* label : {&expBonusNoticeText, &coinBonusNoticeText})
        if (*label) (*label)->gameObject().SetActive(false);
    Play(raceCompleteAnimator, "TotalValuePulse");
    PlaySound(rewardCounterTotal);
    co_await PayExperience(expTotalValue, false);
}

Sequence RaceResults::Close(Run& run) {
    // The text quotes the offer before the penalties are added back below, so the video pays more
    // than it says after a damaged run: an offer of 50 with a penalty of -30.6 reads 50 and pays
    // 80.
    adExpReward =
        RaceRewards::AdExperienceOffer(run.E, static_cast<int>(run.stars), VarKeeper::GetPlayerLvl());
    adCoinReward = RaceRewards::AdMoneyOffer(run.C, static_cast<int>(run.coins));
    if (adText) {
        std::string offer = adText->text();
        ReplaceAll(offer, "COIN_VALUE", NumberFormat::N0(adCoinReward));
        ReplaceAll(offer, "EXP_VALUE", NumberFormat::N0(adExpReward));
        adText->SetText(offer);
    }
    // The video also gives back what the cargo and the undelivered boxes cost.
    adExpReward += std::abs(static_cast<int>(expTofuDestroy));
    adCoinReward += std::abs(static_cast<int>(coinTofuDestroy));
    // The run is paid as one change: counted, experience, money and board together or not at all.
    VarKeeper::Change payment;
    // No frame is waited for between opening the change and its Commit; keep it so, or the game
    // could go on with the payment half made. PayExperience has already handed over the points,
    // which is why the gain below is 0.
    VarKeeper::IncreaseCompletedRaces();
    // Storing the experience may complete one more level with what was carried over: shown like the others.
    if (VarKeeper::GainPlayerExp(0, true)) ShowLevelUp();
    VarKeeper::GainPlayerMoney(coinTotalValue);
    if (run.hasMission) VarKeeper::DestroyCurrentMission();
    payment.Commit();
    Play(raceCompleteAnimator, "RaceCompleteButtonsShow");
    // Set after the commit, because it opens the way for AdReward, which must not add to totals
    // that are still being paid.
    resultsPaid_ = true;
    OfferRating();
    ClearSkip();
    SaveResultsToCloud();
    if (skipAnimTouch) skipAnimTouch->SetActive(false);
    co_await Wait::Frame();
}

void RaceResults::AdReward() {
    // The bonus belongs to a paid results window, and is taken once.
    if (!resultsPaid_ || adRewardTaken_) return;
    // Set before the sequence starts, so a second call during the count is refused too.
    adRewardTaken_ = true;
    StartSequence(AdRewardSequence());
}

Sequence RaceResults::AdRewardSequence() {
    if (skipAnimTouch) skipAnimTouch->SetActive(true);
    if (adButton) adButton->SetActive(false);
    if (adText) adText->gameObject().SetActive(false);
    // The buttons go out and stay out while the bonus is counted.
    if (raceCompleteAnimator) {
        raceCompleteAnimator->Play("RaceCompleteButtonsShow", 0, 0);
        raceCompleteAnimator->SetSpeed(0);
    }
    const int h = resultsHealth_;
    // The bonuses count on from what the totals were made of (their whole parts), so the new totals are the
    // paid ones plus exactly the video's amounts; a negative bonus with a fraction would otherwise come out
    // one below what is paid.
    const float expBefore = static_cast<float>(static_cast<int>(expBonusValue));
    // A bonus of -12.5 counts on from -12, so a reward of 80 ends at 68; from -12.5 it would end
    // at 67.5 and show 67.
    const float coinBefore = static_cast<float>(static_cast<int>(coinBonusValue));
    float expShown = expBefore;
    float coinShown = coinBefore;
    // Counts percent, not points, so that experience, coins and health arrive together after 2 s.
    // Halfway, a reward of 80 has added 40 and a health of 60 shows 80%.
    co_await EasedCount(100, 2, [&](float counted) {
        expShown = expBefore + counted * static_cast<float>(adExpReward) / 100.0f;
        coinShown = coinBefore + counted * static_cast<float>(adCoinReward) / 100.0f;
        // The repair is only shown; the run's cargo health stays as it was.
        float healthShown =
            std::min(100.0f, static_cast<float>(h) + counted * static_cast<float>(100 - h) / 100.0f);
        Show(expBonus, Number(expShown));
        Show(coinBonus, Number(coinShown));
        Show(cargoHealthCompletedRace, Percent(healthShown));
    });
    StopCounter();
    expBonusValue = expBefore + static_cast<float>(adExpReward);
    coinBonusValue = coinBefore + static_cast<float>(adCoinReward);
    expTotalValue = static_cast<int>(expRewardValue) + static_cast<int>(expBonusValue);
    coinTotalValue = static_cast<int>(coinRewardValue) + static_cast<int>(coinBonusValue);
    Show(expBonus, Number(expBonusValue));
    Show(coinBonus, Number(coinBonusValue));
    Show(expTotal, NumberFormat::N0(expTotalValue));
    Show(coinTotal, NumberFormat::N0(coinTotalValue));
    Play(raceCompleteAnimator, "TotalValuePulse", 0);
    // The speed was set to 0 to hold the buttons back; without this the pulse would stand still.
    if (raceCompleteAnimator) raceCompleteAnimator->SetSpeed(1);
    PlaySound(rewardCounterTotal);
    ClearSkip();
    if (!SkipDetected()) {
        co_await Wait::Frame();
        co_await WaitForAnimator(raceCompleteAnimator.get());
    }

    co_await PayExperience(adExpReward, true);

    VarKeeper::Change payment;
    if (VarKeeper::GainPlayerExp(0, true)) ShowLevelUp();
    // Adds the video's coins alone, because coinTotalValue now also contains what Close has
    // already paid.
    VarKeeper::GainPlayerMoney(adCoinReward);
    payment.Commit();
    Play(raceCompleteAnimator, "RaceCompleteButtonsShow", 0);
    OfferRating();
    ClearSkip();
    SaveResultsToCloud();
    if (skipAnimTouch) skipAnimTouch->SetActive(false);
}
