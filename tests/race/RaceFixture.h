#pragma once
// Fixture of the race tests: a fresh process with the long-lived stores made by the real start-up scene (so
// the board holds its first missions), and a race screen built from real interface objects.
#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Text.h"
#include "race/MusicManager.h"
#include "race/RaceInterface.h"
#include "race/RaceManager.h"
#include "support/EngineFixture.h"

class RaceTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Restores every static the race and the stores keep (what a fresh process has).
    static void ResetAllStatics();
    // A race window with its score and health labels and repair button, a fail and a results window.
    RaceInterface& MakeRaceInterface();
    // A race driver on its own object; its run starts with the first frame.
    RaceManager& MakeRaceManager();

    RaceInterface* screen = nullptr;
    Text* scoreText = nullptr;
    Text* healthText = nullptr;
};
