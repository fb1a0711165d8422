#pragma once

struct OfficeSceneContext;

// The speed-up offer: a video for tofu now.
namespace SpeedUpPanel {
// Builds the pop-up into the office (`canvasSpeedUp`) with its video button.
void AddTo(OfficeSceneContext& office);
} // namespace SpeedUpPanel
