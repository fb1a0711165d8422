#pragma once
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "office/CarStats.h"
#include "office/PagePreviews.h"
#include "office/PagedCanvas.h"
#include "platform/core/Ref.h"

class BuyUpgradeButton;
class FillBar;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
class TextLocalization;

// The shop: pages through the cars not yet owned, tells which ones the garage level does not allow yet, and
// buys the shown one.
class CanvasShop : public PagedCanvas {
public:
    // --- Set on the scene ---
    Ref<Text> playerMoney, playerTofu, vehicleName, vehicleCost;
    Ref<Text> speedValueText, accelerationValueText, controlValueText, weightValueText;
    Ref<FillBar> fillBarSpeed, fillBarAcceleration, fillBarControl, fillBarWeight;
    Ref<UpgradePreviewScript> currVehiclePreview, prevVehiclePreview;
    Ref<GameObject> leftArrow, rightArrow;
    Ref<RectTransform> dotsParent;
    std::shared_ptr<Sprite> activeDot, inactiveDot;
    Ref<BuyUpgradeButton> buttonBuy;
    // Groups hidden when nothing is left for sale.
    Ref<GameObject> vehicleStats, BuyButtonGroup;
    // The two objects that tell that every car is owned.
    Ref<GameObject> noAvVeh1, noAvVeh2;
    // The garage-level notice and its label, whose own localized text holds "REQ_LVL".
    Ref<GameObject> lockedVehicle;
    Ref<TextLocalization> lockedVehicleText;
    // What a purchase sets off in the office, wired by the scene: the new car drops into the garage (the
    // office's ChangeCar) and the upgrade markers are refreshed.
    std::function<void()> changeCar;
    std::function<void()> updateAvailableUpgrades;

    // --- Own state ---
    // Index of the shown car among the cars not owned.
    int selectedVehicle = 0;
    int vehiclesCount = 0;
    std::vector<Ref<Image>> dotNav;

    // Opens on the cheapest car for sale, or on the all-bought notice (the screen is opened).
    void UpdateInfo();
    // Money and tofu labels, while the screen is shown.
    void UpdateResources();
    // Arrows, name, price, values, the garage-level lock and the buy button's look, and the dots.
    void UpdateLayout();
    // Arrow to the next car for sale.
    void ShowNextVehicle();
    // Arrow to the previous car for sale.
    void ShowPreviousVehicle();
    // Swipe: the finger starts moving left.
    void SetupNextUpgrade() override;
    // Swipe: the finger starts moving right.
    void SetupPreviousUpgrade() override;
    // Swipe: the pictures follow the finger.
    void MoveUpgrade(glm::vec2 start, glm::vec2 cur, int dir) override;
    // Swipe ended: -1 next car, 1 previous car, 0 snap back.
    void StopMoveUpgrade(int dir) override;
    // Buys the shown car (the buy button; usable only when the garage level and the money allow it).
    void Buy();

private:
    std::shared_ptr<Sprite> PictureOf(int page) const;
    PagePreviews Previews() const { return PagePreviews{currVehiclePreview, prevVehiclePreview}; }
    CarStats::Views Views() const;
};
