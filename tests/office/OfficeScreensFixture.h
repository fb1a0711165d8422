#pragma once
// Test fixture for the office's paged screens: the stores built from the game's localization table and a
// small upgrade table of its own, and one panel built by its content builder in the same scene.

#include <functional>
#include <string>

#include <vector>

#include "state/VarKeeper.h"
#include "support/EngineFixture.h"

class GameObject;

class OfficeScreensTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the stores and then runs `build` in the same start-up scene, with the player's progress set by
    // `progress` before the panel is built (after the stores read theirs).
    void Open(const std::function<void()>& build, const std::function<void()>& progress = {});
    // The object named `name` below `root` at the path, or fails the test.
    static GameObject& At(GameObject& root, const std::string& path);

    // The upgrade table: office quotas 5..10 with reward bonus 10, 15, 18, 20, 22, 25; tofu volume 2, 3,
    // ... per 60, 50, 70, 40, 30, 20 seconds; storage 8, 15, 25, 40, 60, 80; garage and the rest cost
    // 1000 × level and need player level `level`.
    static const char* const kScreensUpgrades;

    // The car catalogue given to VarKeeper.
    std::vector<VarKeeper::Vehicle> catalogue;
};
