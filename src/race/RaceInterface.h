#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Animator;
class AudioSource;
class CarManager;
class GameObject;
class MusicManager;
class RaceManager;
class Text;

// The race screen: the race window with the score, the cargo health and the repair button, the fail window
// and the results window. These are the operations the car and the race driver call during a run.
class RaceInterface : public Behaviour {
public:
    // Starts the start countdown, which frees the car and starts the music.
    void Start() override;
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
    float CountdownLength() const;
    bool completed_ = false;
    bool failed_ = false;
};
