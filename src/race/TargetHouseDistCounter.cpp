/*
 * Each frame Update turns the house's road step and the car's progress into a distance in metres,
 * and SmoothCountdown smooths it for the labels. A delivery event and a miss both end in
 * FinishHouse, which sets disabled to hold Update off and moves to the next index. EndSequence
 * shows the face for three seconds, then Show(false) clears disabled and measuring resumes.
 */
#include "race/TargetHouseDistCounter.h"

#include <algorithm>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Text.h"
#include "race/RaceManager.h"
#include "road/RoadGenerator.h"
#include "state/VarKeeper.h"
#include "vehicle/CarManager.h"

void TargetHouseDistCounter::Start() {
    animator = GetComponent<Animator>();
    Show(false);
    SetLabels("");
    RaceManager::OnTofuTargetDelivered.Subscribe(this, [this] { CompleteDelivery(); });
    bool sound = VarKeeper::GetSoundStatus();
    for (const Ref<AudioSource>& source : {audioAlarm, audioCompleted, audioFailed})
        if (source) source->SetMute(!sound);
}

// The event is static and outlives the scene, so a handler left behind would call into a destroyed
// counter.
void TargetHouseDistCounter::OnDestroy() {
    RaceManager::OnTofuTargetDelivered.Unsubscribe(this);
}

void TargetHouseDistCounter::SetLabels(const std::string& text) {
    // No shown distance is ever -1, so the next number is written even if it equals the last one
    // before the labels were emptied.
    if (text.empty()) shownMetres = -1;
    if (backgroundText) backgroundText->SetText(text);
    if (counterText) counterText->SetText(text);
}

void TargetHouseDistCounter::Update() {
    if (disabled || !roadGenerator || !carManager) return;
    // The house may not be generated yet.
    if (static_cast<int>(roadGenerator->generatedTargetHousePos.size()) < currentHouseId + 1) return;
    bool firstMeasurement = !initialized;
    if (!initialized) {
        lastDist = kFarAway;
        targetPos = roadGenerator->generatedTargetHousePos[static_cast<size_t>(currentHouseId)] - 5;
        initialized = true;
    }
    carSpeed = carManager->mySpeed;
    currentPos = carManager->currentRaceProgress;
    // A road step is 5 metres: a house at step 200 gives targetPos 195, and at progress 700 the
    // distance is 975 - 700 = 275, close enough to show the counter.
    dist = targetPos * 5 - currentPos;
    if (dist != lastDist) {
        // The first measurement of a house has no step behind it to count down.
        diff = firstMeasurement ? 0 : static_cast<float>(lastDist - dist);
        lastDist = dist;
    }
    if (dist < distLimit) {
        if (!active) Show(true);
        SmoothCountdown();
    }
    // The comparison is strict: -100 still counts as on the way, -101 is a miss.
    if (dist < failDistLimit) Missed();
}

void TargetHouseDistCounter::Show(bool show) {
    if (globalGroup) globalGroup->gameObject().SetActive(show);
    active = show;
    if (show) {
        if (audioAlarm) audioAlarm->Play();
        if (animator) animator->Play("TargetHouseCounterShow");
    } else {
        if (faceOk) faceOk->SetActive(false);
        if (faceFail) faceFail->SetActive(false);
        disabled = false;
    }
}

void TargetHouseDistCounter::SmoothCountdown() {
    // The shown value jumps to the last measured distance plus its last step whenever the measurement
    // changes, then runs down at half the car's speed; it never goes below 0.
    diff -= Time::deltaTime() * carSpeed * smoothFactor;
    commit = std::max(static_cast<float>(lastDist) + diff, 0.0f);
    // The labels change only when the whole metres shown do.
    int metres = static_cast<int>(commit);
    if (metres == shownMetres) return;
    shownMetres = metres;
    SetLabels(std::to_string(metres) + "m");
}

void TargetHouseDistCounter::Missed() {
    FinishHouse(audioFailed.get(), faceFail.get());
}

void TargetHouseDistCounter::CompleteDelivery() {
    FinishHouse(audioCompleted.get(), faceOk.get());
}

void TargetHouseDistCounter::FinishHouse(AudioSource* sound, GameObject* face) {
    if (sound) sound->Play();
    // The house has to be disabled before the index moves on, or the next house would be switched
    // off instead.
    if (roadGenerator) roadGenerator->DisableTargetHouse(currentHouseId);
    disabled = true;
    initialized = false;
    currentHouseId += 1;
    StartSequence(EndSequence(face));
}

// The face is taken by value so that the sequence holds its own reference across the wait, after
// FinishHouse has returned.
Sequence TargetHouseDistCounter::EndSequence(Ref<GameObject> face) {
    SetLabels("");
    if (face) face->SetActive(true);
    co_await Wait::Seconds(3);
    Show(false);
}
