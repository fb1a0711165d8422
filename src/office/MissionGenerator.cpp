#include "office/MissionGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Text.h"
#include "state/TextLocalization.h"
#include "state/VarKeeper.h"

namespace {
// The label's localized text with its "MIS_TIMER" placeholder replaced by the countdown.
std::string WithCountdown(const std::string& key, const std::string& countdown) {
    std::string text = TextLocalization::Localized(key);
    const std::string placeholder = "MIS_TIMER";
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at)) {
        text.replace(at, placeholder.size(), countdown);
        at += countdown.size();
    }
    return text;
}
} // namespace

float MissionGenerator::MissionPeriod() {
    return static_cast<float>(VarKeeper::GetOfficeLevel() * 300 + 200);
}

void MissionGenerator::ResetStatics() {
    instance.reset();
}

void MissionGenerator::Awake() {
    instance = this;
    timer = MissionPeriod();
    timerLeft = timer;
}

void MissionGenerator::Start() {
    Initial();
}

void MissionGenerator::OnApplicationPause(bool paused) {
    if (!paused) Initial();
}

void MissionGenerator::Initial() {
    DisableTimer();
    // Missions that fell due while the game was closed arrive one by one until the board is full; the part of
    // a period that was under way carries on as the countdown.
    std::int64_t t = VarKeeper::GetMissionGenTime();
    const std::int64_t now = VarKeeper::GetCurrentTime();
    const std::int64_t step = std::max<std::int64_t>(1, std::llround(timer));
    while (t < now) {
        const float elapsed = static_cast<float>(now - t);
        if (timer < elapsed) {
            // Stamped with the end of its period, so that the period under way keeps the time it has had.
            if (!VarKeeper::GenerateMissionDueAt(t + step)) break;
        } else {
            timerLeft = timer - elapsed;
        }
        t += step;
    }
    if (VarKeeper::GetMissionsCount() < VarKeeper::GetMaxMissionsCount()) {
        StartTimer();
    } else {
        DisableTimer();
    }
}

void MissionGenerator::DisableTimer() {
    isEnabled = false;
    StopSequence(timerSequence_);
    timerSequence_ = {};
    timer = MissionPeriod();
    timerLeft = timer;
    if (missionTimer) missionTimer->SetText("");
}

void MissionGenerator::StartTimer() {
    isEnabled = true;
    StopSequence(timerSequence_);
    timerSequence_ = StartSequence(Timer());
}

Sequence MissionGenerator::Timer() {
    for (;;) {
        if (timerLeft <= 0) {
            timerLeft = timer;
            const std::int64_t due =
                VarKeeper::GetMissionGenTime() + std::max<std::int64_t>(1, std::llround(timer));
            if (VarKeeper::GenerateMissionDueAt(due)) {
                missionGenCompleteEvent.Raise();
                // While the board still has room the next period starts with this very step.
                if (VarKeeper::GetMissionsCount() < VarKeeper::GetMaxMissionsCount()) continue;
            }
            isEnabled = false;
            timer = MissionPeriod();
            timerLeft = timer;
            if (missionTimer) missionTimer->SetText("");
            co_return;
        }
        timerLeft -= 1;
        minutes = static_cast<int>(std::floor(timerLeft / 60));
        seconds = static_cast<int>(std::floor(timerLeft - 60 * static_cast<float>(minutes)));
        UpdateMissionTimerText();
        co_await Wait::Seconds(1);
    }
}

void MissionGenerator::UpdateMissionTimerText() {
    // The labels are kept current while their board is closed, so it opens on the right time.
    const std::string countdown = NumberFormat::Clock(minutes, seconds);
    if (missionTimerText && missionTimerText->gameObject().activeSelf())
        missionTimerText->SetText(WithCountdown("NO_AVAILABLE_MISSIONS", countdown));
    if (missionTimer && missionTimer->gameObject().activeSelf())
        missionTimer->SetText(WithCountdown("MISSIONS_TIMER", countdown));
}
