#pragma once

struct OfficeSceneContext;

// The cloud restore panel: what a restore does and the button that confirms it after three more presses, and
// the wait layer of the cloud copy.
namespace CloudRestorePanel {
// Builds the panel into the office (`canvasRestoreCloudSave`); the settings are built first, their component
// counts the presses.
void AddTo(OfficeSceneContext& office);
} // namespace CloudRestorePanel
