#pragma once
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "office/CarStats.h"
#include "office/PagePreviews.h"
#include "office/PagedCanvas.h"
#include "platform/core/Ref.h"

class FillBar;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;

// The garage screen: pages through the cars the player owns and makes one the active car.
class CanvasGarage : public PagedCanvas {
public:
    // --- Set on the scene ---
    Ref<Text> playerMoney, playerTofu, vehicleName;
    Ref<Text> speedValueText, accelerationValueText, controlValueText, weightValueText;
    Ref<FillBar> fillBarSpeed, fillBarAcceleration, fillBarControl, fillBarWeight;
    Ref<UpgradePreviewScript> currVehiclePreview, prevVehiclePreview;
    Ref<GameObject> leftArrow, rightArrow;
    Ref<RectTransform> dotsParent;
    std::shared_ptr<Sprite> activeDot, inactiveDot;
    // The button that makes the shown car active, and the label shown instead for the car in use.
    Ref<GameObject> selectButton, usedVehicleLabel;
    // Drops the active car into the garage of the building (the office's ChangeCar); wired by the scene.
    std::function<void()> changeCar;

    // --- Own state ---
    // Index of the shown car among the owned cars, and of the active one.
    int selectedVehicle = 0;
    int activeVehicle = 0;
    int vehiclesCount = 0;
    std::vector<Ref<Image>> dotNav;

    // Opens on the active car (the screen is opened).
    void UpdateInfo();
    // Money and tofu labels, while the screen is shown.
    void UpdateResources();
    // Arrows, name, values, the select button or the in-use label, and the dots.
    void UpdateLayout();
    // Arrow to the next owned car.
    void ShowNextVehicle();
    // Arrow to the previous owned car.
    void ShowPreviousVehicle();
    // Swipe: the finger starts moving left.
    void SetupNextUpgrade() override;
    // Swipe: the finger starts moving right.
    void SetupPreviousUpgrade() override;
    // Swipe: the pictures follow the finger.
    void MoveUpgrade(glm::vec2 start, glm::vec2 cur, int dir) override;
    // Swipe ended: -1 next car, 1 previous car, 0 snap back.
    void StopMoveUpgrade(int dir) override;
    // Makes the shown car the active one (the select button).
    void SelectVehicle();

private:
    std::shared_ptr<Sprite> PictureOf(int page) const;
    PagePreviews Previews() const { return PagePreviews{currVehiclePreview, prevVehiclePreview}; }
    CarStats::Views Views() const;
};
