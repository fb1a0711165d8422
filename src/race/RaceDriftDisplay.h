#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class CanvasGroup;
class RectTransform;
class Text;

// The drift in progress at the top of the race screen, readable over any car and landscape: its score, its
// multiplier in a badge that pops each time it climbs, and the multiplier's praise ("Nice drift!") on a line
// of its own. When a drift is banked its points fly up into the run's score, which pulses. It mirrors what
// the car's drift texts hold (the car decides when the praise changes) and what the race driver counts.
class RaceDriftDisplay : public Behaviour {
public:
    // Starts hidden.
    void Start() override;
    // Follows the drift in progress and plays the climb and bank beats.
    void Update() override;

    // The panel of the drift in progress, faded in and out as a whole.
    Ref<CanvasGroup> panel;
    // The drift's score.
    Ref<Text> scoreText;
    // The multiplier ("x2") and its badge, which pops on each climb.
    Ref<Text> multiplierText;
    Ref<RectTransform> multiplierBadge;
    // The praise of the multiplier reached.
    Ref<Text> descriptionText;
    // The banked points ("+120") that fly up into the run's score: they start where the builder put them
    // and end at bankTo (an anchored position of their rectangle).
    Ref<Text> bankText;
    glm::vec2 bankTo{0.0f};
    // The run's score panel, which pulses when banked points reach it.
    Ref<RectTransform> scorePanel;

    // Seconds of the badge's pop and of the banked points' flight.
    static constexpr float kPopTime = 0.35f;
    static constexpr float kBankTime = 0.8f;

private:
    void ShowBank(int points);
    RectTransform* BankRect() const;
    int shownMultiplier_ = 1;
    int lastTotal_ = 0;
    float popLeft_ = 0;
    float bankLeft_ = 0;
    float fade_ = 0;
    glm::vec2 bankFrom_{0.0f};
};
