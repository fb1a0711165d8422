#pragma once

// A showcase of the player's cars for screenshots ("--scene CarShowcase"): one car at a time on a turntable
// of road, switched with the left and right arrow keys by the screenshot tool.
namespace CarShowcase {
// Name of the scene.
inline constexpr const char* sceneName = "CarShowcase";
// Registers the scene builder.
void Register();
} // namespace CarShowcase
