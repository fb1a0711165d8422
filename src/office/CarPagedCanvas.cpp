/*
 * Pages through a list of cars by arrow or swipe, with selectedVehicle as the shared index behind
 * pictures, arrows and values. An arrow step slides the pictures itself, while a swipe is served
 * by the Setup methods, MoveUpgrade and StopMoveUpgrade. Either way a changed index leads to the
 * screen's UpdateLayout. Paging relies on vehiclesCount, which ShowSelectedCar takes from Cars().
 */
#include "office/CarPagedCanvas.h"

#include <algorithm>

#include "office/OfficeAudioManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

void CarPagedCanvas::SetActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// A page outside the list gives null, so the neighbour of the first or last car can be asked for
// without a check.
std::shared_ptr<Sprite> CarPagedCanvas::PictureOf(int page) const {
    const auto& cars = Cars();
    if (page < 0 || page >= static_cast<int>(cars.size())) return nullptr;
    return cars[static_cast<size_t>(page)].image;
}

CarStats::Views CarPagedCanvas::Views() const {
    return {speedValueText, accelerationValueText, controlValueText, weightValueText,
            fillBarSpeed,   fillBarAcceleration,   fillBarControl,   fillBarWeight};
}

void CarPagedCanvas::UpdateResources() {
    CarStats::ShowResources(playerMoney, playerTofu, gameObject().activeInHierarchy());
}

void CarPagedCanvas::ShowNextVehicle() {
    if (selectedVehicle >= vehiclesCount - 1) return;
    OfficeAudioManager::PlayListUpgrade();
    // Slide needs the old and the new index, so it runs before the step: from car 2 it gets 2 and
    // 3, then selectedVehicle becomes 3.
    Previews().Slide([this](int page) { return PictureOf(page); }, selectedVehicle, selectedVehicle + 1);
    ++selectedVehicle;
    UpdateLayout();
}

void CarPagedCanvas::ShowPreviousVehicle() {
    if (selectedVehicle <= 0) return;
    OfficeAudioManager::PlayListUpgrade();
    Previews().Slide([this](int page) { return PictureOf(page); }, selectedVehicle, selectedVehicle - 1);
    --selectedVehicle;
    UpdateLayout();
}

void CarPagedCanvas::SetupNextUpgrade() {
    if (vehiclesCount == 0) return;
    Previews().SetupNext([this](int page) { return PictureOf(page); }, selectedVehicle, vehiclesCount);
}

void CarPagedCanvas::SetupPreviousUpgrade() {
    if (vehiclesCount == 0) return;
    Previews().SetupPrevious([this](int page) { return PictureOf(page); }, selectedVehicle);
}

void CarPagedCanvas::MoveUpgrade(glm::vec2 start, glm::vec2 cur, int dir) {
    if (vehiclesCount == 0) return;
    Previews().Move(selectedVehicle, vehiclesCount, start, cur, dir);
}

// At either end of the list the index stays put and `change` remains false, so Ended is told that
// the page did not turn.
void CarPagedCanvas::StopMoveUpgrade(int dir) {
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

const VarKeeper::Vehicle* CarPagedCanvas::ShowSelectedCar() {
    const auto& cars = Cars();
    vehiclesCount = static_cast<int>(cars.size());
    SetActive(rightArrow, selectedVehicle < vehiclesCount - 1);
    selectedVehicle = std::max(selectedVehicle, 0);
    SetActive(leftArrow, selectedVehicle > 0);
    // Also covers the empty list, where index 0 is not below count 0. The pointer returned further
    // down points into the list of Cars() and holds only while that list is unchanged.
    if (selectedVehicle >= vehiclesCount) return nullptr;
    const VarKeeper::Vehicle& car = cars[static_cast<size_t>(selectedVehicle)];
    if (vehicleName) vehicleName->SetText(car.name);
    CarStats::Show(car, Views());
    return &car;
}
