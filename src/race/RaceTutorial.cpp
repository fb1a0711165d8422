#include "race/RaceTutorial.h"

#include "platform/core/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "race/RaceManager.h"
#include "shell/AudioManager.h"
#include "state/TextKeeper.h"

bool RaceTutorial::IsDone() {
    return (instance && instance->closed) || PlayerPrefs::HasKey(kDoneKey);
}

void RaceTutorial::Awake() {
    instance = this;
}

void RaceTutorial::Start() {
    StartSequence(Show());
}

Sequence RaceTutorial::Show() {
    if (IsDone()) {
        co_await Wait::Frame();
        co_return;
    }
    // A second of the running race first (the start countdown still holds the car), then the race stops.
    co_await Wait::Seconds(1);
    if (raceManager) raceManager->PauseGame();
    if (window1Canvas) window1Canvas->SetActive(true);
    NextStep();
    if (window1Animator) window1Animator->Play("ShowSimpleMessage", 0, 0);
    co_await Wait::Frame();
}

void RaceTutorial::ShowStep(const Ref<GameObject>& hide, const Ref<GameObject>& show, const char* picture) {
    if (hide) hide->SetActive(false);
    if (show) show->SetActive(true);
    if (picture && screenshotAnimator) screenshotAnimator->Play(picture, 0, 0);
    // Every step is read behind its own countdown.
    StopSequence(buttonCountdown);
    if (button) button->SetInteractable(false);
    buttonCountdown = StartSequence(Window1ButtonCountdown());
}

void RaceTutorial::NextStep() {
    AudioManager::PlayButonClick();
    // The switch works on the value before the increment: the opening call sees 0 and shows the
    // first text, and the fourth button press sees 4 and closes the window.
    const int before = step++;
    switch (before) {
    case 0:
        ShowStep({}, step1Text, nullptr);
        break;
    case 1:
        ShowStep(step1Text, step2Text, "RaceTutorialLeftTurn");
        break;
    case 2:
        ShowStep(step2Text, step3Text, "RaceTutorialRightTurn");
        break;
    case 3:
        ShowStep(step3Text, step4Text, "RaceTutorialBrake");
        break;
    case 4:
        CloseWindow1();
        break;
    default:
        break;
    }
}

Sequence RaceTutorial::Window1ButtonCountdown() {
    // The button reads "OK" at once and takes a press after a short moment, enough to keep a tap meant for
    // the last page from skipping this one unread; a 3-2-1 count on every page kept a new player waiting
    // for seconds on texts of a line or two. Real time: game time stands still during the tutorial.
    if (buttonText) buttonText->SetText(TextKeeper::GetLocalizationValue("OK"));
    co_await Wait::Realtime(kPageLock);
    if (button) button->SetInteractable(true);
}

void RaceTutorial::CloseWindow1() {
    AudioManager::PlayButonClick();
    // A window 1 countdown still running would otherwise go on, with its handle overwritten below
    // and no longer stoppable.
    StopSequence(buttonCountdown);
    if (window1Canvas) window1Canvas->SetActive(false);
    if (window2Canvas) window2Canvas->SetActive(true);
    if (window2Animator) window2Animator->Play("ShowSimpleMessage", 0, 0);
    buttonCountdown = StartSequence(Window2ButtonCountdown());
}

Sequence RaceTutorial::Window2ButtonCountdown() {
    // Window 2's button keeps whatever pressable state its scene object gave it during the wait.
    if (buttonTextWindow2) buttonTextWindow2->SetText(TextKeeper::GetLocalizationValue("GO"));
    co_await Wait::Realtime(kPageLock);
    if (buttonWindow2) buttonWindow2->SetInteractable(true);
}

void RaceTutorial::CloseWindow2() {
    AudioManager::PlayButonClick();
    closed = true;
    PlayerPrefs::SetInt(kDoneKey, 1);
    if (window2Canvas) window2Canvas->SetActive(false);
    if (raceManager) raceManager->ResumeGame();
}
