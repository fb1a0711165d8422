#pragma once

// "OfficeScene": the office hub. The building with its four rooms turns to the room the player picks; the
// main screen (top bar, room buttons, the room's actions) sits over it and the full-screen panels above
// that (see OfficePanels.h for where each panel is built).
namespace OfficeScene {
// Name of the scene.
inline constexpr const char* sceneName = "OfficeScene";
// Registers the scene builder.
void Register();
} // namespace OfficeScene
