/*
 * Turns elapsed clock time into tofu batches and shows the progress. Start and each return from a
 * pause run Initial, which stops the old countdown, books the overdue batches and leaves the rest
 * of the batch under way in timerLeft. The Timer sequence takes over from there, counting down
 * once a second and booking a batch at zero until GainTofu refuses one. Both paths reckon the next
 * due time from the completion time kept in VarKeeper, so that stamp must stay in step with the
 * batches.
 */
#include "office/ProdTimer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "office/FillBar.h"
#include "platform/core/GameObject.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/TextKeeper.h"
#include "state/VarKeeper.h"

void ProdTimer::Awake() {
    instance = this;
    if (fillBarProd) fillBarProdImage = fillBarProd->gameObject().GetComponent<Image>();
    if (fillBarStor) fillBarStorImage = fillBarStor->gameObject().GetComponent<Image>();
    TextKeeper::OnLanguageChanged.Subscribe(this, [this] { UpdateInfo(); });
}

void ProdTimer::Start() {
    Initial();
}

void ProdTimer::OnApplicationPause(bool paused) {
    if (!paused) Initial();
}

void ProdTimer::OnDestroy() {
    // The subscribed lambda holds this object, so a language change after its end would call into
    // a dead timer.
    TextKeeper::OnLanguageChanged.Unsubscribe(this);
}

void ProdTimer::ResetStatics() {
    instance.reset();
}

void ProdTimer::Initial() {
    timer = static_cast<float>(VarKeeper::GetTofuProdTime());
    timerLeft = timer;
    // A countdown still running from before would book batches alongside the catch-up. This also
    // sets timerLeft to 0; the loop below fills it in again for the batch under way.
    DisableTimer();

    // Batches that fell due while the game was closed go in one by one until the storage is full; the part
    // of a batch that was under way carries on as the countdown.
    std::int64_t t = VarKeeper::GetTofuCompletedTime();
    const std::int64_t now = VarKeeper::GetCurrentTime();
    // A zero batch time would never move the clock on.
    const std::int64_t step = std::max<std::int64_t>(1, std::llround(timer));
    // With a batch time of 60, a stamp of 1000 and a clock of 1150, batches go in at 1060 and
    // 1120, and the next has had 30 seconds, so timerLeft becomes 30. A batch whose time is
    // exactly up leaves timerLeft at 0, and Timer books it on its first step.
    while (t < now) {
        const float elapsed = static_cast<float>(now - t);
        if (timer < elapsed) {
            // Stamped with the moment it fell due, so that the batch under way keeps the time it has had.
            if (!VarKeeper::GainTofu(t + step)) break;
            UpdateInfo();
        } else {
            timerLeft = timer - elapsed;
        }
        t += step;
    }

    if (VarKeeper::GetTotalTofu() < VarKeeper::GetStorageCapacity()) {
        StartTimer();
    } else {
        DisableTimer();
    }
}

void ProdTimer::ShowProducing() {
    isEnabled = true;
    if (fillBarProdImage) fillBarProdImage->SetSprite(enableSprite);
    if (fillBarStorImage) fillBarStorImage->SetSprite(enableSprite);
    const int stored = VarKeeper::GetTotalTofu();
    const int capacity = VarKeeper::GetStorageCapacity();
    if (storageFullnessText)
        storageFullnessText->SetText(std::to_string(stored) + " / " + std::to_string(capacity));
    if (fillBarStor) fillBarStor->SetFilling(static_cast<float>(stored), 0, static_cast<float>(capacity));
    SetProductionBar();
}

void ProdTimer::SetProductionBar() {
    if (fillBarProd) fillBarProd->SetFilling(timer - timerLeft, 0, timer);
}

void ProdTimer::StartTimer() {
    ShowProducing();
    // Only one countdown may run, or timerLeft would drop by more than 1 a second.
    StopSequence(timerSequence_);
    timerSequence_ = StartSequence(Timer());
}

Sequence ProdTimer::Timer() {
    for (;;) {
        if (timerLeft <= 0) {
            timerLeft = timer;
            // Counted from the last stamp and not from the clock, so waits that run a little long
            // do not shift the stamps, and Initial can make up the delay.
            const std::int64_t due =
                VarKeeper::GetTofuCompletedTime() + std::max<std::int64_t>(1, VarKeeper::GetTofuProdTime());
            if (!VarKeeper::GainTofu(due)) {
                // The storage is full: production stops here until tofu is spent or the storage grows.
                ShowStopped();
                // The sequence ends itself here, where DisableTimer would stop the very sequence
                // that is running.
                co_return;
            }
            // A new countdown begins with this very step.
            UpdateInfo();
            ShowProducing();
            continue;
        }
        timerLeft -= 1;
        // 125 seconds left give 2 minutes and 5 seconds.
        minutes = static_cast<int>(std::floor(timerLeft / 60));
        seconds = static_cast<int>(std::floor(timerLeft - static_cast<float>(minutes) * 60));
        if (timeLeftText) timeLeftText->SetText(NumberFormat::Clock(minutes, seconds));
        SetProductionBar();
        co_await Wait::Seconds(1);
    }
}

void ProdTimer::DisableTimer() {
    StopSequence(timerSequence_);
    timerSequence_ = {};
    ShowStopped();
}

void ProdTimer::ShowStopped() {
    // Cleared before UpdateInfo, which writes the storage-full text only while this is false.
    isEnabled = false;
    UpdateInfo();
    timerLeft = 0;
    minutes = 0;
    seconds = 0;
    if (timeLeftText) timeLeftText->SetText(TextKeeper::GetLocalizationValue("STORAGE_IS_FULL"));
    if (fillBarProd) fillBarProd->SetFilling(1, 0, 1);
    if (fillBarStor)
        fillBarStor->SetFilling(static_cast<float>(VarKeeper::GetTotalTofu()), 0,
                                static_cast<float>(VarKeeper::GetStorageCapacity()));
    if (fillBarProdImage) fillBarProdImage->SetSprite(disableSprite);
    if (fillBarStorImage) fillBarStorImage->SetSprite(disableSprite);
}

void ProdTimer::UpdateInfo() {
    productionCompleteEvent.Raise();
    const int stored = VarKeeper::GetTotalTofu();
    const int capacity = VarKeeper::GetStorageCapacity();
    if (fillBarStor) fillBarStor->SetFilling(static_cast<float>(stored), 0, static_cast<float>(capacity));
    if (storageFullnessText)
        storageFullnessText->SetText(std::to_string(stored) + " / " + std::to_string(capacity));
    if (!isEnabled && timeLeftText)
        timeLeftText->SetText(TextKeeper::GetLocalizationValue("STORAGE_IS_FULL"));
}

void ProdTimer::ResumeTimerAfterUpdate() {
    timer = static_cast<float>(VarKeeper::GetTofuProdTime());
    UpdateInfo();
    if (!isEnabled) {
        // Without a fresh stamp the time spent stopped would count as production at the next
        // catch-up.
        VarKeeper::SetTofuCompletedTimeToNow();
        timerLeft = timer;
        StartTimer();
    }
}

void ProdTimer::ForceProduction() {
    VarKeeper::GainBonusTofu(3);
    if (VarKeeper::GetTotalTofu() >= VarKeeper::GetStorageCapacity()) DisableTimer();
    UpdateInfo();
}
