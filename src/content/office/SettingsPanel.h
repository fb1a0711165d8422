#pragma once

struct OfficeSceneContext;

// The settings panel: the sound, music, shadow and bloom switches and the ways to the language, support and
// restore panels and to the store's rating page.
namespace SettingsPanel {
// Builds the panel into the office (`canvasSettings`) with its settings component.
void AddTo(OfficeSceneContext& office);
} // namespace SettingsPanel
