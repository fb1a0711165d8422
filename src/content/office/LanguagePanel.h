#pragma once

class Button;
class CanvasLanguage;
class GameObject;
class Image;
class SettingLanguageButtonImage;
class Transform;
struct OfficeSceneContext;

// Builds the language screen as a full-screen panel: a scrolling list with one row per language (flag, the
// language's own name, a switch), and the button that opens the translation project.
namespace LanguagePanel {
// The parts the office navigation needs.
struct Parts {
    // The panel's canvas "CanvasLanguage", built inactive, with the "UICanvasShow"/"UICanvasHide" animator.
    GameObject* root = nullptr;
    // The screen.
    CanvasLanguage* screen = nullptr;
    // The header's close button (to be bound to HideCanvasLanguage).
    Button* closeButton = nullptr;
};
// Builds the panel under `parent` (or at the top of the scene) in the scene being built.
Parts Build(Transform* parent);
// Puts the active language's flag on the settings screen's language button, whose picture is `flag`.
SettingLanguageButtonImage& ShowFlagOn(Image& flag, CanvasLanguage& screen);
// Builds the language screen into the office (`canvasLanguage`), closed back to the settings, and puts the
// active language's flag on the settings' language button (the settings are built first).
void AddTo(OfficeSceneContext& office);
} // namespace LanguagePanel
