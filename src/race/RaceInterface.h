#pragma once
#include <functional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Animation;
class Animator;
class AudioSource;
class CarManager;
class FillBar;
class GameObject;
class MusicManager;
class RaceManager;
class SkipAnimTouch;
class Text;

// The race screen: the race window with the score, the cargo health and the repair button, the pause window,
// the fail window and the results window, and the changes between them. It holds the start of a run back
// until the race tutorial of the first run has been closed, counts the car free, pauses and resumes the race
// (behind a countdown), restarts it, leaves for the office, and offers the rating link.
class RaceInterface : public Behaviour {
public:
    // Stored (int 1) once the player has been warned that leaving a run loses its tofu.
    static constexpr const char* kTofuLoseAttentionKey = "tofu_lose_attention";
    // Stored (int 1) once the player has opened the rating link.
    static constexpr const char* kRateTheAppKey = "RATE_THE_APP";

    // Set-up: the results window's finish sounds follow the music switch, its other sounds the sound switch.
    void Awake() override;
    // Starts the start sequence: it waits for the race tutorial, then counts the car free and starts the
    // music.
    void Start() override;
    // On the desktop, Escape pauses and resumes like the window's buttons.
    void Update() override;
    // The application going to the background pauses a run whose race window is shown.
    void OnApplicationPause(bool paused) override;

    // The pause button: the race stops and the pause window replaces the race window.
    void OnPause();
    // The resume button: the pause window closes, a countdown runs, then the race goes on.
    void OnResume();
    // The restart buttons: the same mission again on a new road.
    void OnRestart();
    // The office buttons: leaves for the office; an unfinished run warns once per installation first (its
    // tofu is lost), and the player presses again to leave.
    void ReturnToOffice(bool missionComplete);
    // The rating button: opens the game's page in the store and never offers it again.
    void RateTheApp();

    // Shows the repair button (the car has been stuck for a while).
    void ShowRepairButtton();
    // Hides the repair button.
    void HideRepairButtton();
    // Whether the repair button itself is shown (whatever its window).
    bool IsRepairButtonActive() const;
    // Shows the run's total score, digits grouped by threes.
    void SetTotalScore(int score);
    // Shows the cargo's health as a whole percentage.
    void SetCargoHealth(int h);
    // Plays the strong (high) or the light hit animation of the cargo health from its start.
    void AnimateCargoHealth(bool high);
    // The car reached the finish: the music fades, the car falls silent, its controls lock and the results
    // window replaces the race window.
    void RaceCompleted();
    // The cargo is destroyed: the controls lock, the drift is banked, the music is muffled and the fail
    // window replaces the race window.
    void RaceFailed();
    // Whether RaceCompleted has ended the run.
    bool raceCompleted() const { return completed_; }
    // Whether RaceFailed has ended the run.
    bool raceFailed() const { return failed_; }
    // Whether the start countdown has begun (the race tutorial, if any, is behind).
    bool startCountdownBegun() const { return startCountdownBegun_; }

    // A wait of t seconds of real time that a skip touch ends early: it checks `touchDetected` before its
    // first frame and after every frame, so a touch already detected ends it at once.
    static Sequence SkippableWait(float t, std::function<bool()> touchDetected);

    // The run's total score on the race window.
    Ref<Text> totalDriftScoreText;
    // The cargo health on the race window.
    Ref<Text> cargoHealthRace;
    // The race driver.
    Ref<RaceManager> raceManager;
    // The player's car controller.
    Ref<CarManager> carManager;
    // The race music.
    Ref<MusicManager> musicManager;
    // The race window.
    Ref<GameObject> canvasRace;
    // The pause window.
    Ref<GameObject> canvasPause;
    // The repair button on the race window.
    Ref<GameObject> repairButton;
    // The results window.
    Ref<GameObject> canvasRaceComplete;
    // The fail window.
    Ref<GameObject> canvasRaceFail;
    // Plays "RaceFailWindowShow".
    Ref<Animator> raceFailAnimator;
    // Plays "CargoHealthHighHit" and "CargoHealthLowHit".
    Ref<Animator> cargoHealthAnimator;
    // Plays "RaceCanvasShow".
    Ref<Animator> raceCanvasAnimator;
    // Plays "StartRaceCountdown" and "ResumeRaceCountdown".
    Ref<Animator> countdownAnimator;

private:
    Sequence StartRace();
    Sequence ResumeRace();
    float CountdownLength() const;
    bool completed_ = false;
    bool failed_ = false;
    bool startCountdownBegun_ = false;
    SequenceHandle resume_;

    // Results window
public:
    // The bonus video was watched to its end: counts its bonus into the results and pays it, once per window.
    void AdReward();
    // Whether the results sequence has paid the run and brought in the window's buttons.
    bool resultsPaid() const { return resultsPaid_; }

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
    Sequence RaceCompleteSequence();
    Sequence AdRewardSequence();
    Sequence EasedCount(float amount, float budget, std::function<void(float)> show);
    Sequence PayExperience(int amount, bool adBonus);
    Sequence WaitOrSkip(float seconds);
    Sequence WaitForAnimator(Animator* animator);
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
