#pragma once
#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Animation;
class Animator;
class AudioSource;
class FillBar;
class GameObject;
class RaceInterface;
class RaceManager;
class SkipAnimTouch;
class Text;

// The results window of the race screen, on the race screen's object: the sequence that turns a finished
// run's counters into experience and money, shows every stage with its counts (the score, the experience
// from it, the cargo penalty, the delivered and undelivered tofu, the star and coin bonuses, the totals and
// the experience paid point by point) and pays it into the store, and the shorter sequence that adds the
// bonus video's reward. A tap skips the rest of the stage under way.
class RaceResults : public Behaviour {
public:
    // Set-up: the finish sounds follow the music switch, the counters the sound switch.
    void Awake() override;

    // The car reached the finish (the race screen has opened the window): runs the results sequence.
    void ShowResults();
    // The bonus video was watched to its end: counts its bonus into the results and pays it, once per window.
    void AdReward();
    // Whether the results sequence has paid the run and brought in the window's buttons.
    bool resultsPaid() const { return resultsPaid_; }

    // The race screen: its race driver, its race window and the results window it opens.
    Ref<RaceInterface> raceInterface;
    // The window's title: delivered, or partly delivered when boxes never arrived.
    Ref<Text> raceCompleteTitle;
    // The results window's animator: "RaceCompleteWindowShow", "TotalValuePulse", "RaceCompleteButtonsShow".
    Ref<Animator> raceCompleteAnimator;
    // The level-up arrow and its animator ("LvlUpArrow").
    Ref<Animator> lvlUpArrowAnimator;
    Ref<GameObject> lvlUpArrow;
    // The star and coin notices ("BonusNoticeShow", "BonusNoticeHide").
    Ref<Animator> expBonusNoticeAnimator;
    Ref<Animator> coinBonusNoticeAnimator;
    // The delivery scene: "RaceCompleteTofuShowHouse", "RaceCompleteTofuShowTrashbox",
    // "RaceCompleteTofuExit".
    Ref<Animator> deliveryTofuGroupAnimator;
    // The delivery car: "RaceCompleteTofuBoxThrow", "RaceCompleteCarAnimation"; float "tofu_box_throw_speed".
    Ref<Animator> tofuDeliveryCarAnimator;
    // The "RewardForDeliveredTofu" clip of the all-delivered bonus.
    Ref<Animation> rewardForTofuDeliveredAnim;
    // Score, level, experience and cargo health on the results window.
    Ref<Text> totalDriftScoreRaceCompleteText;
    Ref<Text> playerLevel;
    Ref<Text> playerExp;
    Ref<Text> cargoHealthCompletedRace;
    // The experience bar.
    Ref<FillBar> expBar;
    // Boxes delivered to the house and thrown into the trash box, filled vertically.
    Ref<FillBar> tofuHouseFillBar;
    Ref<FillBar> tofuTrashFillBar;
    // The experience column of the results table: reward, bonus, total.
    Ref<Text> expReward;
    Ref<Text> expBonus;
    Ref<Text> expTotal;
    // The money column of the results table: reward, bonus, total.
    Ref<Text> coinReward;
    Ref<Text> coinBonus;
    Ref<Text> coinTotal;
    // Star and coin counts on the notices.
    Ref<Text> expBonusNoticeText;
    Ref<Text> coinBonusNoticeText;
    // The all-delivered bonus in experience and money.
    Ref<Text> rewardForDeliveredTofuExp;
    Ref<Text> rewardForDeliveredTofuCoins;
    // The bonus video offer; its text holds "EXP_VALUE" and "COIN_VALUE".
    Ref<Text> adText;
    // The button that asks for the bonus video.
    Ref<GameObject> adButton;
    // The offer to rate the game.
    Ref<GameObject> rateTheApp;
    // Finish jingle, waiting loop, counter tick loop, total, level-up and box throw.
    Ref<AudioSource> raceFinishSound;
    Ref<AudioSource> raceFinishWaiting;
    Ref<AudioSource> rewardCounter;
    Ref<AudioSource> rewardCounterTotal;
    Ref<AudioSource> levelUp;
    Ref<AudioSource> tofuboxThrow;
    // The tap detector that lets the player skip the counts.
    Ref<SkipAnimTouch> skipAnimTouch;
    // Base experience E and base money C.
    float expRewardValue = 0;
    float coinRewardValue = 0;
    // Experience and money bonuses; negative when the penalties outweigh the bonuses.
    float expBonusValue = 0;
    float coinBonusValue = 0;
    // The cargo and undelivered penalties, refunded by the bonus video.
    float expTofuDestroy = 0;
    float coinTofuDestroy = 0;
    // The totals paid.
    int expTotalValue = 0;
    int coinTotalValue = 0;
    // The bonus video's experience and money.
    int adExpReward = 0;
    int adCoinReward = 0;

private:
    // What the stages of one results window share: the run's counters at the finish and the amounts worked
    // out from them.
    struct Run {
        int health = 100;  // h, the cargo's health (0 .. 100)
        int delivered = 0; // d, the boxes delivered
        int required = 0;  // r, the boxes required
        bool hasMission = false;
        int reward = 0;     // the mission's reward
        int need = 0;       // the experience the next level needs, when the window opened
        int totalScore = 0; // the total with the last drift banked
        float E = 0;        // base experience
        float C = 0;        // base money
        float stars = 0;    // S
        float coins = 0;    // K
    };

    Sequence RaceCompleteSequence();
    // Opening: the window with the player's level and experience, the table at 0.
    Sequence OpenWindow(Run& run);
    // Stage 1: the score, with the drift still in progress counted in.
    Sequence CountScore(Run& run);
    // Stage 2: experience from the score.
    Sequence CountExperience(Run& run);
    // Stage 3: the damaged cargo costs experience, undelivered tofu money.
    Sequence CountPenalties(Run& run);
    // Stage 4: the delivery scene: the boxes thrown into the house, the all-delivered bonus, the boxes that
    // never arrived thrown into the trash, and the car driving off.
    Sequence ThrowDeliveredTofu(Run& run);
    Sequence ThrowUndeliveredTofu(Run& run);
    Sequence DriveOff();
    // Stage 5: stars add experience, coins money.
    Sequence CountStars(Run& run);
    Sequence CountCoins(Run& run);
    // Stage 6: the totals, then the experience paid point by point.
    Sequence PayTotals(Run& run);
    // Closing: the bonus video's offer, the payments, the buttons.
    Sequence Close(Run& run);

    Sequence AdRewardSequence();
    Sequence EasedCount(float amount, float budget, std::function<void(float)> show);
    Sequence PayExperience(int amount, bool adBonus);
    Sequence WaitOrSkip(float seconds);
    Sequence WaitForAnimator(Animator* animator);
    RaceManager* Driver() const;
    bool SkipDetected() const;
    void ClearSkip();
    void TickCounter();
    void StopCounter();
    void ShowLevelUp();
    void OfferRating();
    void MuteResultSounds();
    void SaveResultsToCloud();
    int resultsHealth_ = 100;
    bool resultsPaid_ = false;
    bool adRewardTaken_ = false;
};
