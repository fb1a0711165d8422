#pragma once

struct OfficeSceneContext;

// The office's rewarded videos with their waiting layer, and the post effect that follows the bloom switch.
namespace OfficeAds {
// Builds the ads component, its wait layer and the bloom volume; the board and the production panels are
// built first.
void AddTo(OfficeSceneContext& office);
} // namespace OfficeAds
