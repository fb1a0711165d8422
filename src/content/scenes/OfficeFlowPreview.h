#pragma once

// Scenes that show the mission board and the production panels on their own, until the office scene hosts
// them: "OfficeFlowPreview" (the board, opened) and "OfficeFlowPreviewPanels" (both production panels and
// the tutorial).
namespace OfficeFlowPreview {
// Registers both scenes.
void Register();
} // namespace OfficeFlowPreview
