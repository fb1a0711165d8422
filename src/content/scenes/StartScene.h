#pragma once

// The start-up scene: it creates the long-lived components of the game and hands over to the office.
namespace StartScene {
// Registers the scene builder under ContentRegistry::startScene.
void Register();
} // namespace StartScene
