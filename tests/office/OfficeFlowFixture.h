#pragma once
// Fixture of the production, mission board and tutorial tests: fresh long-lived stores made from the game's
// own tables, and an office canvas holding the panels exactly as the office builds them.

#include <cstdint>

#include <glm/vec2.hpp>

#include "content/office/MissionBoardPanel.h"
#include "content/office/OfficeTutorialPanel.h"
#include "content/office/ProductionPanels.h"
#include "support/EngineFixture.h"

class UIOfficeRoomsPanel;

class OfficeFlowTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The stores of a fresh start at UTC `now` (progress stored so far stays).
    void CreateStores(std::int64_t now = kStartUtc);
    // Builds the office canvas with the board (opened when `openBoard`), the production panels and the
    // tutorial, and runs its first frame.
    void OpenOffice(bool openBoard = false);
    // Runs frames for `seconds` of game time.
    static void RunSeconds(float seconds);
    // Moves the device's clock to kStartUtc + `seconds`.
    static void SetClock(std::int64_t seconds);
    // Leaves the board with exactly `count` missions (removing from the end, adding generated ones).
    static void SetMissionCount(int count);
    // A finger drag across the screen from `from` to `to` (pixels, y up) over `frames` frames, then lifted.
    static void Drag(glm::vec2 from, glm::vec2 to, int frames);

    MissionBoardPanel::Parts board;
    ProductionPanels::Parts panels;
    OfficeTutorialPanel::Parts tutorial;
    // The room buttons the tutorial's pointer follows (no buttons of their own).
    UIOfficeRoomsPanel* roomsPanel = nullptr;
};
