/*
 * Dresses the office from VarKeeper's state: room levels choose the active views, the active
 * vehicle chooses the car, and the building eases toward a target direction. Awake has to record
 * the cars' resting places before Start runs the first drop, because a drop moves the car. Later
 * drops aim at those records, not at wherever a car happens to be.
 */
#include "office/OfficeManager.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "state/VarKeeper.h"

namespace {
// Level 3 shows element 2 and hides the others; level 0 or a level past the end hides them all.
void ShowLevel(const std::vector<Ref<GameObject>>& views, int level) {
    for (size_t i = 0; i < views.size(); ++i)
        if (views[i]) views[i]->SetActive(static_cast<int>(i) == level - 1);
}
} // namespace

void OfficeManager::Awake() {
    playersCarsPositions.clear();
    // A missing car still gets an entry, so the indices of both lists stay matched for ChangeCar.
    for (const Ref<GameObject>& car : playersCars)
        playersCarsPositions.push_back(car ? car->transform().localPosition() : glm::vec3(0.0f));
    UpdateView();
}

void OfficeManager::Start() {
    UpdateCarGroupPos();
    ChangeCar();
}

void OfficeManager::Update() {
    if (!rotating || !wholeOffice) return;
    // Each frame covers a share of the turn that is left, so the motion slows as it arrives: 0.02
    // s at a factor of 3 covers 6 percent.
    wholeOffice->SetRotation(
        Quat::Slerp(wholeOffice->rotation(), sceneRotation, Time::deltaTime() * smoothRotation));
}

void OfficeManager::SetSceneRotation(int rotate) {
    sceneRotation = Quat::Euler(0, static_cast<float>(rotate), 0);
}

void OfficeManager::UpdateView() {
    ShowLevel(officeUpgradeViews, VarKeeper::GetOfficeLevel());
    ShowLevel(tofuUpgradeViews, VarKeeper::GetTofuLevel());
    ShowLevel(storageUpgradeViews, VarKeeper::GetStorageLevel());
    ShowLevel(garageUpgradeViews, VarKeeper::GetGarageLevel());
    UpdateCarGroupPos();
}

void OfficeManager::UpdateCarGroupPos() {
    if (!carGroupGarage) return;
    const bool onLift = VarKeeper::GetGarageLevel() >= 6;
    carGroupGarage->SetLocalPosition(onLift ? carGroupHighPos : carGroupLowPos);
    carGroupGarage->SetLocalRotation(Quat::Euler(0, onLift ? carGroupHighTurn : carGroupLowTurn, 0));
}

void OfficeManager::ChangeCar(const std::string&) {
    const std::string& active = VarKeeper::GetActiveVehicle();
    Ref<GameObject> shown;
    glm::vec3 rest{0.0f};
    for (size_t i = 0; i < playersCars.size(); ++i) {
        const Ref<GameObject>& car = playersCars[i];
        if (!car) continue;
        if (car->name() != active) {
            car->SetActive(false);
        } else {
            shown = car;
            rest = i < playersCarsPositions.size() ? playersCarsPositions[i] : glm::vec3(0.0f);
        }
    }
    UpdateCarGroupPos();
    // A drop still under way is stopped first, or choosing the same car again would leave two
    // sequences setting its position.
    StopSequence(drop_);
    if (shown) drop_ = StartSequence(DropCar(shown, rest));
}

Sequence OfficeManager::DropCar(Ref<GameObject> car, glm::vec3 rest) {
    // The car falls from above onto a point just under its resting place, then settles up onto its wheels.
    co_await Wait::Seconds(0.3f);
    if (!car) co_return;
    const glm::vec3 landing = rest - glm::vec3(0, 0.1f, 0);
    car->transform().SetLocalPosition(landing + glm::vec3(0, 2, 0));
    car->SetActive(true);
    // The fall of 2 units at 12 per second takes about 0.17 s. The car is tested again after each
    // wait, since it may be destroyed meanwhile.
    while (car && glm::distance(car->transform().localPosition(), landing) > 0.001f) {
        car->transform().SetLocalPosition(
            Vec::MoveTowards(car->transform().localPosition(), landing, 12 * Time::deltaTime()));
        co_await Wait::Frame();
    }
    while (car && glm::distance(car->transform().localPosition(), rest) > 0.001f) {
        // Capped at 1 so that a long frame cannot carry the car past its rest.
        const float share = std::min(1.0f, Time::deltaTime() * 7);
        car->transform().SetLocalPosition(Vec::Lerp(car->transform().localPosition(), rest, share));
        co_await Wait::Frame();
    }
}
