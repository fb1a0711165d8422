#pragma once
// A fresh process that has started the game: the start-up scene's stores and "OfficeScene" on top.
#include <string>
#include <vector>

#include "support/EngineFixture.h"

class Animator;
class GameObject;
class UIOfficeManager;

class OfficeTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs the start-up scene and the frames until the office has settled.
    void StartGame();
    // Runs n frames.
    static void Frames(int n);
    // Runs frames for this many seconds of the virtual clock.
    static void Seconds(float seconds);
    // The scene object at a path from a root object ("OfficeInterface/GeneralCanvas"); fails when missing.
    static GameObject& Find(const std::string& path);
    // The state an object's animator is in.
    static std::string StateOf(const std::string& path);
    // Clicks the button at a path.
    static void Click(const std::string& path);

    // An office panel: its object under "OfficeInterface" and the manager's call that opens it.
    struct PanelCase {
        const char* name;
        void (UIOfficeManager::*show)();
    };
    // The panels the office's screens open (the mission board and the language list aside).
    static const std::vector<PanelCase>& Panels();
};
