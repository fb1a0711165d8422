#pragma once
#include <vector>

#include "office/CarPagedCanvas.h"
#include "platform/core/Ref.h"

class GameObject;

// The garage screen: pages through the cars the player owns and makes one the active car.
class CanvasGarage : public CarPagedCanvas {
public:
    // --- Set on the scene ---
    // The button that makes the shown car active, and the label shown instead for the car in use.
    Ref<GameObject> selectButton, usedVehicleLabel;

    // --- Own state ---
    // Index of the active car among the owned cars.
    int activeVehicle = 0;

    // Opens on the active car (the screen is opened).
    void UpdateInfo();
    // Arrows, name, values, the select button or the in-use label, and the dots.
    void UpdateLayout() override;
    // Makes the shown car the active one (the select button).
    void SelectVehicle();

protected:
    const std::vector<VarKeeper::Vehicle>& Cars() const override { return VarKeeper::GetInVehicles(); }
};
