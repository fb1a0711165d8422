#include "race/RaceDriftDisplay.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/TextMesh.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "race/RaceManager.h"
#include "vehicle/CarManager.h"

namespace {
// Alpha per second of the panel's fade in and out.
constexpr float kFadeSpeed = 8;

float EaseOut(float t) {
    return 1 - (1 - t) * (1 - t);
}
} // namespace

void RaceDriftDisplay::Start() {
    if (panel) panel->SetAlpha(0);
    if (RectTransform* flight = BankRect()) bankFrom_ = flight->anchoredPosition();
    if (bankText) bankText->gameObject().SetActive(false);
    lastTotal_ = RaceManager::totalDriftScore;
}

void RaceDriftDisplay::Update() {
    const float dt = Time::deltaTime();
    const int score = RaceManager::currentDriftScoreRound;
    const int multiplier = RaceManager::scoreMultiplier;
    const bool drifting = score > 0;

    if (drifting) {
        if (scoreText) scoreText->SetText(NumberFormat::N0(score));
        if (multiplierText) multiplierText->SetText("x" + std::to_string(multiplier));
        const CarManager* car = RaceManager::carManager.get();
        if (descriptionText)
            descriptionText->SetText(car && car->currentDriftDesc ? car->currentDriftDesc->text() : "");
        if (multiplier > shownMultiplier_) popLeft_ = kPopTime;
    }
    shownMultiplier_ = drifting ? multiplier : 1;

    // The panel fades in with a drift and out once it is banked.
    fade_ = std::clamp(fade_ + (drifting ? kFadeSpeed : -kFadeSpeed) * dt, 0.0f, 1.0f);
    if (panel) panel->SetAlpha(fade_);

    // A climb of the multiplier: the badge jumps to 1.6 times its size and settles.
    if (popLeft_ > 0) popLeft_ = std::max(popLeft_ - dt, 0.0f);
    if (multiplierBadge) {
        float t = 1 - popLeft_ / kPopTime;
        float scale = 1 + 0.6f * (1 - EaseOut(t));
        multiplierBadge->SetLocalScale(glm::vec3(scale, scale, 1));
    }

    // A banked drift: its points fly up into the run's score.
    const int total = RaceManager::totalDriftScore;
    if (total > lastTotal_) ShowBank(total - lastTotal_);
    lastTotal_ = total;
    if (bankLeft_ > 0) {
        bankLeft_ = std::max(bankLeft_ - dt, 0.0f);
        float t = 1 - bankLeft_ / kBankTime;
        if (bankText) {
            if (RectTransform* flight = BankRect())
                flight->SetAnchoredPosition(bankFrom_ + (bankTo - bankFrom_) * EaseOut(t));
            float grow = 1 + 0.5f * (1 - t);
            bankText->transform().SetLocalScale(glm::vec3(grow, grow, 1));
            Color c = bankText->color();
            // Gone by the time it reaches the score, so the two numbers never lie over each other.
            c.a = t < 0.45f ? 1 : std::max(0.0f, 1 - (t - 0.45f) / 0.4f);
            bankText->SetColor(c);
            if (bankLeft_ == 0) bankText->gameObject().SetActive(false);
        }
        // The score panel swells as the points arrive, in the flight's last third.
        if (scorePanel) {
            float pulse = t > 0.66f ? 1 + 0.12f * (1 - (t - 0.66f) / 0.34f) : 1;
            scorePanel->SetLocalScale(glm::vec3(pulse, pulse, 1));
        }
    }
}

RectTransform* RaceDriftDisplay::BankRect() const {
    return bankText ? bankText->GetComponent<RectTransform>() : nullptr;
}

void RaceDriftDisplay::ShowBank(int points) {
    bankLeft_ = kBankTime;
    if (!bankText) return;
    bankText->SetText("+" + NumberFormat::N0(points));
    if (RectTransform* flight = BankRect()) flight->SetAnchoredPosition(bankFrom_);
    bankText->gameObject().SetActive(true);
}
