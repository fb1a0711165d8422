#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Animator;
class Button;
class GameObject;
class RaceManager;
class Text;

// The race tutorial of an installation's first run: shortly after the start it pauses the race and explains
// the controls in two windows. Window 1 pages through four steps with a moving picture of the controls,
// window 2 is a last word before the start; each window's button counts down before it can be pressed, so
// that the player reads the text. Closing window 2 stores that the tutorial is done and resumes the race.
class RaceTutorial : public Behaviour {
public:
    // Stored (int 1) once window 2 has been closed; while it exists the tutorial never shows again.
    static constexpr const char* kDoneKey = "race_tutorial";
    // Seconds of real time a page's button waits before it takes a press.
    static constexpr float kPageLock = 0.6f;

    // Whether the tutorial is done: stored, or closed in this race scene (a key that cannot be stored must
    // not hold the race back).
    static bool IsDone();
    // The tutorial of the race scene (empty outside it).
    static inline Ref<RaceTutorial> instance;
    // Whether window 2 was closed in this scene.
    bool closed = false;

    // Becomes the scene's tutorial.
    void Awake() override;
    // Starts the show sequence.
    void Start() override;

    // Advances window 1 by one step (its button, and once when the window opens).
    void NextStep();
    // Switches from window 1 to window 2.
    void CloseWindow1();
    // Ends the tutorial and resumes the race (window 2's button).
    void CloseWindow2();

    // Window 1 and its animator ("ShowSimpleMessage"); set on the scene object.
    Ref<GameObject> window1Canvas;
    Ref<Animator> window1Animator;
    // Window 2 and its animator ("ShowSimpleMessage"); set on the scene object.
    Ref<GameObject> window2Canvas;
    Ref<Animator> window2Animator;
    // The picture of the controls: "RaceTutorialLeftTurn", "RaceTutorialRightTurn", "RaceTutorialBrake".
    Ref<Animator> screenshotAnimator;
    // The race driver; set on the scene object.
    Ref<RaceManager> raceManager;
    // The four explanation texts of window 1, shown one at a time; set on the scene object.
    Ref<GameObject> step1Text;
    Ref<GameObject> step2Text;
    Ref<GameObject> step3Text;
    Ref<GameObject> step4Text;
    // Window 1's button and its label.
    Ref<Button> button;
    Ref<Text> buttonText;
    // Window 2's button and its label.
    Ref<Button> buttonWindow2;
    Ref<Text> buttonTextWindow2;
    // NextStep calls so far.
    int step = 0;

private:
    Sequence Show();
    Sequence Window1ButtonCountdown();
    Sequence Window2ButtonCountdown();
    void ShowStep(const Ref<GameObject>& hide, const Ref<GameObject>& show, const char* picture);
    SequenceHandle buttonCountdown;
};
