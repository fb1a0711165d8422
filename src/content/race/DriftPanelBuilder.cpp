#include "content/race/DriftPanelBuilder.h"

#include "content/ui/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "race/RaceDriftDisplay.h"

namespace DriftPanelBuilder {

using namespace UiKit;

void Build(RectTransform& raceWindow, RectTransform& scorePanel) {
    // A dark card, so the white score reads over the white car, the snow and the sand alike; the badge on
    // its left, the score and the praise on two lines of their own beside it.
    const Color praise = kPaleYellow;
    RectTransform& panel = Box("DriftPanel", raceWindow, {0.5f, 1}, {0.5f, 1}, {0, -470}, {620, 190});
    auto& group = panel.gameObject().AddComponent<CanvasGroup>();
    group.SetBlocksRaycasts(false);
    Picture(panel, "Sprites/Panel", Color{kInk.r, kInk.g, kInk.b, 0.82f}, true).SetRaycastTarget(false);
    RectTransform& badge = Box("Multiplier", panel, {0, 0.5f}, {0, 0.5f}, {22, 0}, {150, 150});
    Picture(badge, "Sprites/Circle", kOrange).SetRaycastTarget(false);
    RectTransform& multiplierRect = Box("Text", badge, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 2}, {150, 110});
    Text& multiplier = Label(multiplierRect, "x1", 66, Color::white, TextAnchor::MiddleCenter,
                             {.wrap = false, .fit = false});
    RectTransform& scoreRect = Box("Score", panel, {0, 1}, {0, 1}, {196, -10}, {400, 100});
    Text& score =
        Label(scoreRect, "", 86, Color::white, TextAnchor::MiddleLeft, {.wrap = false, .fit = false});
    RectTransform& praiseRect = Box("Praise", panel, {0, 0}, {0, 0}, {196, 12}, {400, 62});
    Text& description =
        Label(praiseRect, "", 42, praise, TextAnchor::MiddleLeft, {.wrap = false, .minSize = 26});

    // The banked points start over the panel's score and fade out as they reach the run's score panel.
    RectTransform& bankRect = Box("DriftBank", raceWindow, {0.5f, 1}, {0.5f, 0.5f}, {60, -530}, {460, 120});
    Text& bank = Label(bankRect, "", 88, praise, TextAnchor::MiddleCenter, {.wrap = false, .fit = false});

    auto& display = panel.gameObject().AddComponent<RaceDriftDisplay>();
    display.panel = group;
    display.scoreText = score;
    display.multiplierText = multiplier;
    display.multiplierBadge = badge;
    display.descriptionText = description;
    display.bankText = bank;
    display.bankTo = {-25, -200};
    display.scorePanel = scorePanel;
}

} // namespace DriftPanelBuilder
