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

namespace {
void SetActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
} // namespace

std::shared_ptr<Sprite> CanvasGarage::PictureOf(int page) const {
    const auto& cars = VarKeeper::GetInVehicles();
    if (page < 0 || page >= static_cast<int>(cars.size())) return nullptr;
    return cars[static_cast<size_t>(page)].image;
}

CarStats::Views CanvasGarage::Views() const {
    return {speedValueText, accelerationValueText, controlValueText, weightValueText,
            fillBarSpeed,   fillBarAcceleration,   fillBarControl,   fillBarWeight};
}

void CanvasGarage::UpdateInfo() {
    const auto& cars = VarKeeper::GetInVehicles();
    vehiclesCount = static_cast<int>(cars.size());
    selectedVehicle = 0;
    for (int i = 0; i < vehiclesCount; ++i)
        if (cars[static_cast<size_t>(i)].id == VarKeeper::GetActiveVehicle()) {
            selectedVehicle = i;
            break;
        }
    activeVehicle = selectedVehicle;
    if (dotsParent) PageDots::Rebuild(*dotsParent, dotNav, vehiclesCount, inactiveDot, 0);
    Previews().ShowAt([this](int page) { return PictureOf(page); }, selectedVehicle);
    UpdateResources();
    UpdateLayout();
}

void CanvasGarage::UpdateResources() {
    CarStats::ShowResources(playerMoney, playerTofu, gameObject().activeInHierarchy());
}

void CanvasGarage::UpdateLayout() {
    const auto& cars = VarKeeper::GetInVehicles();
    vehiclesCount = static_cast<int>(cars.size());
    SetActive(rightArrow, selectedVehicle < vehiclesCount - 1);
    selectedVehicle = std::max(selectedVehicle, 0);
    SetActive(leftArrow, selectedVehicle > 0);
    if (selectedVehicle >= vehiclesCount) return;
    const VarKeeper::Vehicle& car = cars[static_cast<size_t>(selectedVehicle)];
    if (vehicleName) vehicleName->SetText(car.name);
    CarStats::Show(car, Views());
    const bool inUse = car.id == VarKeeper::GetActiveVehicle();
    SetActive(selectButton, !inUse);
    SetActive(usedVehicleLabel, inUse);
    PageDots::Show(dotNav, selectedVehicle, activeDot, inactiveDot);
}

void CanvasGarage::ShowNextVehicle() {
    if (selectedVehicle >= vehiclesCount - 1) return;
    OfficeAudioManager::PlayListUpgrade();
    Previews().Slide([this](int page) { return PictureOf(page); }, selectedVehicle, selectedVehicle + 1);
    ++selectedVehicle;
    UpdateLayout();
}

void CanvasGarage::ShowPreviousVehicle() {
    if (selectedVehicle <= 0) return;
    OfficeAudioManager::PlayListUpgrade();
    Previews().Slide([this](int page) { return PictureOf(page); }, selectedVehicle, selectedVehicle - 1);
    --selectedVehicle;
    UpdateLayout();
}

void CanvasGarage::SetupNextUpgrade() {
    if (vehiclesCount == 0) return;
    Previews().SetupNext([this](int page) { return PictureOf(page); }, selectedVehicle, vehiclesCount);
}

void CanvasGarage::SetupPreviousUpgrade() {
    if (vehiclesCount == 0) return;
    Previews().SetupPrevious([this](int page) { return PictureOf(page); }, selectedVehicle);
}

void CanvasGarage::MoveUpgrade(glm::vec2 start, glm::vec2 cur, int dir) {
    if (vehiclesCount == 0) return;
    Previews().Move(selectedVehicle, vehiclesCount, start, cur, dir);
}

void CanvasGarage::StopMoveUpgrade(int dir) {
    bool change = false;
    if (dir == 1 && selectedVehicle > 0) {
        --selectedVehicle;
        change = true;
    } else if (dir == -1 && selectedVehicle < vehiclesCount - 1) {
        ++selectedVehicle;
        change = true;
    }
    if (change) {
        OfficeAudioManager::PlayListUpgrade();
        UpdateLayout();
    }
    Previews().Ended(change);
}

void CanvasGarage::SelectVehicle() {
    const auto& cars = VarKeeper::GetInVehicles();
    if (selectedVehicle < 0 || selectedVehicle >= static_cast<int>(cars.size())) return;
    VarKeeper::SetActiveVehicle(cars[static_cast<size_t>(selectedVehicle)].id);
    activeVehicle = selectedVehicle;
    if (changeCar) changeCar();
    UpdateLayout();
}
