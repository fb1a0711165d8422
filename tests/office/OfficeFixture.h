#pragma once
// A fresh process that has started the game: the start-up scene's stores and "OfficeScene" on top.
#include <string>

#include "support/EngineFixture.h"

class Animator;
class GameObject;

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
};
