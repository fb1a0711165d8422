#pragma once

class LoadSceneScript;

// "LoaderScene", the scene shown while another one loads, and the loading overlay that covers the screen
// during a change of scene (made once, by the start-up scene, and kept for the whole run).
namespace LoaderScene {
// Name of the scene.
inline constexpr const char* sceneName = "LoaderScene";
// Registers the scene builder.
void Register();
// Builds the overlay in the scene being built: a canvas above every other one with the full-screen
// background, the loading indicator and the progress bar, and the animator of its show and hide states.
LoadSceneScript& BuildOverlay();
} // namespace LoaderScene
