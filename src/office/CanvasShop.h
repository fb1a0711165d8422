#pragma once
#include <functional>
#include <vector>

#include "office/CarPagedCanvas.h"
#include "platform/core/Ref.h"

class BuyUpgradeButton;
class GameObject;
class Text;
class TextLocalization;

// The shop: pages through the cars not yet owned, tells which ones the garage level does not allow yet, and
// buys the shown one.
class CanvasShop : public CarPagedCanvas {
public:
    // --- Set on the scene ---
    Ref<Text> vehicleCost;
    Ref<BuyUpgradeButton> buttonBuy;
    // Groups hidden when nothing is left for sale.
    Ref<GameObject> vehicleStats, BuyButtonGroup;
    // The two objects that tell that every car is owned.
    Ref<GameObject> noAvVeh1, noAvVeh2;
    // The garage-level notice and its label, whose own localized text holds "REQ_LVL".
    Ref<GameObject> lockedVehicle;
    Ref<TextLocalization> lockedVehicleText;
    // Refreshes the upgrade markers after a purchase, wired by the scene (the new car drops into the garage
    // through changeCar).
    std::function<void()> updateAvailableUpgrades;

    // Opens on the cheapest car for sale, or on the all-bought notice (the screen is opened).
    void UpdateInfo();
    // Arrows, name, price, values, the garage-level lock and the buy button's look, and the dots.
    void UpdateLayout() override;
    // Buys the shown car (the buy button; usable only when the garage level and the money allow it).
    void Buy();

protected:
    const std::vector<VarKeeper::Vehicle>& Cars() const override { return VarKeeper::GetOutVehicles(); }
};
