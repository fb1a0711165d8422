#pragma once

// A scene that shows every interface widget, the icon set and the flags, with texts in English, Russian,
// Japanese and Korean (--scene UiGallery): where the look of the interface is checked.
namespace UiGallery {
// Name of the scene.
inline constexpr const char* sceneName = "UiGallery";
// Registers the scene builder.
void Register();
} // namespace UiGallery
