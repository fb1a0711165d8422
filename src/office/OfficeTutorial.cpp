/*
 * Shows a one-second-delayed greeting on each start until the saved key "office_tutorial" exists;
 * closing the message neither writes that key nor hides the pointer, so the greeting returns on
 * the next start.
 */
#include "office/OfficeTutorial.h"

#include "platform/core/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Animator.h"
#include "shell/AudioManager.h"

bool OfficeTutorial::IsDone() {
    return PlayerPrefs::HasKey("office_tutorial");
}

void OfficeTutorial::Start() {
    StartSequence(ShowWindow());
}

Sequence OfficeTutorial::ShowWindow() {
    if (IsDone()) co_return;
    co_await Wait::Seconds(1);
    if (window1Canvas) window1Canvas->SetActive(true);
    if (window1Animator) window1Animator->Play("ShowSimpleMessage", 0, 0);
    if (TutorialNewOrdersHere) TutorialNewOrdersHere->SetActive(true);
}

void OfficeTutorial::CloseWindow1() {
    AudioManager::PlayButonClick();
    if (window1Canvas) window1Canvas->SetActive(false);
}
