#pragma once

// Registers everything an editor would hold: the scenes, the templates and the generated assets.
namespace ContentRegistry {
// Registers every scene builder and template; safe to call more than once.
void RegisterAll();
// Name of the scene the game starts in.
inline constexpr const char* startScene = "StartScene";
} // namespace ContentRegistry
