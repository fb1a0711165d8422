#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Animator;
class CarManager;
class GameObject;
class RaceManager;
class Text;

// The race screen: the race window with the score, the cargo health and the repair button, the fail window
// and the results window. This is the part the car and the race driver call during a run; the countdown,
// pause window and results sequence build on it.
class RaceInterface : public Behaviour {
public:
    // The race screen of the running race scene.
    static inline Ref<RaceInterface> instance;
    // Restores the class-construction state (tests).
    static void ResetStatics() { instance.reset(); }

    // Becomes the screen of the scene (a later screen takes over once this one's scene is gone).
    void Awake() override;

    // Shows the repair button (the car has been stuck for more than two seconds).
    void ShowRepairButtton();
    // Hides the repair button.
    void HideRepairButtton();
    // Whether the repair button itself is shown.
    bool IsRepairButtonActive() const;
    // Shows the run's total score.
    void SetTotalScore(int score);
    // Shows the cargo's health as a percentage.
    void SetCargoHealth(int h);
    // Plays the strong or the light hit animation of the cargo health.
    void AnimateCargoHealth(bool high);
    // The car reached the finish: the run's controls stop and the results window opens.
    void RaceCompleted();
    // The cargo is destroyed: the run's controls stop, the drift is banked and the fail window opens.
    void RaceFailed();

    // Set on the scene object.
    Ref<RaceManager> raceManager;
    Ref<CarManager> carManager;
    Ref<Text> totalDriftScoreText;
    Ref<Text> cargoHealthRace;
    Ref<GameObject> canvasRace;
    Ref<GameObject> repairButton;
    Ref<GameObject> canvasRaceComplete;
    Ref<GameObject> canvasRaceFail;
    Ref<Animator> raceFailAnimator;
    Ref<Animator> cargoHealthAnimator;
};
