#pragma once

// "TrackScene": one delivery run. The race driver's object carries the car controller, the road and terrain
// generators, the chase camera and the race driver itself; around it stand the camera, the light, the
// post-processing volume, the race screen, the music and the tofu box thrower.
namespace TrackScene {
// Name of the scene.
inline constexpr const char* sceneName = "TrackScene";
// Name of the copy of the scene made for screenshots (the same run with the screenshot camera tool).
inline constexpr const char* screenshotSceneName = "TrackSceneScreenshots";
// Registers the scene builder, its screenshot copy and the race's templates and sounds.
void Register();
} // namespace TrackScene
