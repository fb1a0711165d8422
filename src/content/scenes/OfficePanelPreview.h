#pragma once

// Scenes that open one office panel on its own (--scene PanelUpgradeOffice, PanelUpgradeTofu,
// PanelUpgradeGarage, PanelUpgradeStorage, PanelGarage, PanelShop, PanelLanguage), for looking at a panel
// without walking through the office.
namespace OfficePanelPreview {
// Registers the scene builders.
void Register();
} // namespace OfficePanelPreview
