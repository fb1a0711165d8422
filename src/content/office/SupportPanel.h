#pragma once

struct OfficeSceneContext;

// The support panel: the player's message, its character counter, the send button and the wait while a report
// is sent.
namespace SupportPanel {
// Builds the panel into the office (`canvasSupport`) with its feedback form.
void AddTo(OfficeSceneContext& office);
} // namespace SupportPanel
