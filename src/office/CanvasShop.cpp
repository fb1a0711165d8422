/*
 * Keeps the shop screen in step with the list of cars still for sale. UpdateInfo goes back to the
 * first entry and picks the sold-out look or the paged look; UpdateLayout then fills in what
 * depends on the shown car, and Buy hands that car to VarKeeper and runs UpdateInfo again. The
 * selection is a position in a list that a purchase shortens, so it has to be set anew after one.
 */
#include "office/CanvasShop.h"

#include <algorithm>
#include <string>

#include "office/BuyUpgradeButton.h"
#include "office/FillBar.h"
#include "office/OfficeAudioManager.h"
#include "office/PageDots.h"
#include "office/UpgradePreviewScript.h"
#include "platform/core/GameObject.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/CloudSaving.h"
#include "state/TextLocalization.h"
#include "state/VarKeeper.h"

void CanvasShop::UpdateInfo() {
    selectedVehicle = 0;
    vehiclesCount = static_cast<int>(VarKeeper::GetOutVehicles().size());
    const bool soldOut = vehiclesCount == 0;
    if (soldOut) {
        if (vehicleName) vehicleName->SetText("");
        for (const Ref<GameObject>* part :
             {&vehicleStats, &BuyButtonGroup, &leftArrow, &rightArrow, &lockedVehicle})
            SetActive(*part, false);
        if (currVehiclePreview) currVehiclePreview->gameObject().SetActive(false);
        if (prevVehiclePreview) prevVehiclePreview->gameObject().SetActive(false);
        if (dotsParent) PageDots::Rebuild(*dotsParent, dotNav, 0, inactiveDot, 0, dotColor);
    } else {
        SetActive(vehicleStats, true);
        SetActive(BuyButtonGroup, true);
        if (currVehiclePreview) currVehiclePreview->gameObject().SetActive(true);
        if (prevVehiclePreview) prevVehiclePreview->gameObject().SetActive(true);
        if (dotsParent) PageDots::Rebuild(*dotsParent, dotNav, vehiclesCount, inactiveDot, 0, dotColor);
        Previews().ShowAt([this](int page) { return PictureOf(page); }, 0);
        // Comes after the dots are rebuilt, because it ends by marking the shown car's dot in
        // dotNav. The arrows are not set in this branch; ShowSelectedCar does that from here.
        UpdateLayout();
    }
    SetActive(noAvVeh1, soldOut);
    SetActive(noAvVeh2, soldOut);
    UpdateResources();
}

void CanvasShop::UpdateLayout() {
    const VarKeeper::Vehicle* shown = ShowSelectedCar();
    if (!shown) return;
    const VarKeeper::Vehicle& car = *shown;
    if (vehicleCost) vehicleCost->SetText(NumberFormat::Custom(car.cost, "# ##0"));
    const bool shortOfMoney = VarKeeper::GetPlayerMoney() < car.cost;
    if (VarKeeper::GetGarageLevel() < car.garageReq) {
        if (lockedVehicleText) {
            // The last pass wrote a number over REQ_LVL in this label, so the localized text has
            // to be back before the search below. Otherwise a second locked car would keep the
            // first one's level.
            lockedVehicleText->ForceUpdate();
            if (Text* label = lockedVehicleText->gameObject().GetComponent<Text>()) {
                std::string notice = label->text();
                const std::string level = std::to_string(car.garageReq);
                // The search resumes behind the inserted digits; 7 is the length of REQ_LVL.
                for (size_t at = notice.find("REQ_LVL"); at != std::string::npos;
                     at = notice.find("REQ_LVL", at + level.size()))
                    notice.replace(at, 7, level);
                label->SetText(notice);
            }
        }
        SetActive(lockedVehicle, true);
        // With too low a garage level the first flag stays false even for a player who has the
        // money; the two money flags still tell whether the price could be met.
        if (buttonBuy) buttonBuy->SetActiveStatus(false, !shortOfMoney, true, shortOfMoney);
    } else {
        SetActive(lockedVehicle, false);
        if (buttonBuy) buttonBuy->SetActiveStatus(!shortOfMoney, !shortOfMoney, false, shortOfMoney);
    }
    PageDots::Show(dotNav, selectedVehicle, activeDot, inactiveDot);
}

void CanvasShop::Buy() {
    const auto& cars = VarKeeper::GetOutVehicles();
    // Also covers the sold-out shop: position 0 in an empty list is already out of range.
    if (selectedVehicle < 0 || selectedVehicle >= static_cast<int>(cars.size())) return;
    const VarKeeper::Vehicle& car = cars[static_cast<size_t>(selectedVehicle)];
    // The button is usable only when the garage level and the money allow the car; a press on a stale
    // screen must not buy what the player cannot have.
    if (VarKeeper::GetGarageLevel() < car.garageReq || VarKeeper::GetPlayerMoney() < car.cost) return;
    const std::string id = car.id; // the entry leaves the list during the purchase
    // From here on `car` must not be read, as it refers to an entry of the list this call changes.
    VarKeeper::BuyVehicle(id);
    UpdateResources();
    if (changeCar) changeCar();
    if (CloudSaving::instance) CloudSaving::instance->SetCloudVars();
    if (updateAvailableUpgrades) updateAvailableUpgrades();
    // The bought car has left the list: show what is still for sale, so the next press cannot buy a car
    // other than the one on screen.
    UpdateInfo();
}
