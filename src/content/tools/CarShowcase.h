#pragma once

// A showcase of the player's cars for screenshots ("--scene CarShowcase"): one car at a time on a turntable
// of road, switched with the left and right arrow keys by the screenshot tool.
//
// Its twin "OfficeShowcase" shows the office building one room look at a time: up and down turn to the next
// room, left and right step through its six levels.
namespace CarShowcase {
// Names of the scenes.
inline constexpr const char* sceneName = "CarShowcase";
inline constexpr const char* officeSceneName = "OfficeShowcase";
// Registers the scene builder.
void Register();
} // namespace CarShowcase
