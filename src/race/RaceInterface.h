#pragma once
#include <functional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Animator;
class CarManager;
class GameObject;
class MusicManager;
class RaceManager;
class RaceResults;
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

    // The results window
public:
    // The bonus video was watched to its end: the results window counts its bonus in and pays it.
    void AdReward();
    // Whether the results window has paid the run and brought in its buttons.
    bool resultsPaid() const;
    // The results window, opened by RaceCompleted.
    Ref<GameObject> canvasRaceComplete;
    // Its results sequence (on this object).
    Ref<RaceResults> raceResults;
};
