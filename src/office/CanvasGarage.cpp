/*
 * Shows the owned cars one page at a time and puts the chosen one to use. UpdateInfo sets the page
 * index from the active car and rebuilds the dots, which UpdateLayout then marks for the page on
 * show; SelectVehicle stores that page's car id and redraws.
 */
#include "office/CanvasGarage.h"

#include <algorithm>

#include "office/FillBar.h"
#include "office/OfficeAudioManager.h"
#include "office/PageDots.h"
#include "office/UpgradePreviewScript.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/VarKeeper.h"

void CanvasGarage::UpdateInfo() {
    const auto& cars = VarKeeper::GetInVehicles();
    vehiclesCount = static_cast<int>(cars.size());
    // Stays 0 when no owned car has the active id: ids 4, 7, 9 with 7 active give 1.
    selectedVehicle = 0;
    for (int i = 0; i < vehiclesCount; ++i)
        if (cars[static_cast<size_t>(i)].id == VarKeeper::GetActiveVehicle()) {
            selectedVehicle = i;
            break;
        }
    activeVehicle = selectedVehicle;
    if (dotsParent) PageDots::Rebuild(*dotsParent, dotNav, vehiclesCount, inactiveDot, 0, dotColor);
    Previews().ShowAt([this](int page) { return PictureOf(page); }, selectedVehicle);
    UpdateResources();
    UpdateLayout();
}

void CanvasGarage::UpdateLayout() {
    const VarKeeper::Vehicle* shown = ShowSelectedCar();
    if (!shown) return;
    const VarKeeper::Vehicle& car = *shown;
    const bool inUse = car.id == VarKeeper::GetActiveVehicle();
    SetActive(selectButton, !inUse);
    SetActive(usedVehicleLabel, inUse);
    PageDots::Show(dotNav, selectedVehicle, activeDot, inactiveDot);
}

void CanvasGarage::SelectVehicle() {
    const auto& cars = VarKeeper::GetInVehicles();
    // An empty garage leaves the index at 0, so it is checked before use.
    if (selectedVehicle < 0 || selectedVehicle >= static_cast<int>(cars.size())) return;
    VarKeeper::SetActiveVehicle(cars[static_cast<size_t>(selectedVehicle)].id);
    activeVehicle = selectedVehicle;
    // Called after the id is stored, so a listener reading it gets the new car.
    if (changeCar) changeCar();
    UpdateLayout();
}
