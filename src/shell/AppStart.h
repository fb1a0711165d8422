#pragma once

#include <functional>

#include "platform/core/Behaviour.h"

// The start-up scene's last object: once the long-lived components exist, it hands over to the office.
class AppStart : public Behaviour {
public:
    // Name of the scene the game opens in.
    static constexpr const char* kOfficeScene = "OfficeScene";

    // Work done just before the office opens (the start-up scene sets it: the pictures of the 3D models).
    std::function<void()> beforeOffice;

    // Connects the settings panel to the office and the shell (the long-lived components exist by now).
    void Awake() override;
    // Runs beforeOffice, then loads the office at once, replacing the start-up scene.
    void Start() override;
};
