#pragma once
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "office/CarStats.h"
#include "office/PagePreviews.h"
#include "office/PagedCanvas.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "state/VarKeeper.h"

class FillBar;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;

// What the garage and the shop have in common: a list of cars paged through with arrows, swipes and two
// sliding pictures, each car's values, the money and tofu labels and the page dots.
class CarPagedCanvas : public PagedCanvas {
public:
    // --- Set on the scene ---
    Ref<Text> playerMoney, playerTofu, vehicleName;
    Ref<Text> speedValueText, accelerationValueText, controlValueText, weightValueText;
    Ref<FillBar> fillBarSpeed, fillBarAcceleration, fillBarControl, fillBarWeight;
    Ref<UpgradePreviewScript> currVehiclePreview, prevVehiclePreview;
    Ref<GameObject> leftArrow, rightArrow;
    Ref<RectTransform> dotsParent;
    std::shared_ptr<Sprite> activeDot, inactiveDot;
    // The dots' tint, set on the scene object: dark enough to read on the page behind them.
    Color dotColor = Color::white;
    // Drops the active car into the garage of the building (the office's ChangeCar); wired by the scene.
    std::function<void()> changeCar;

    // --- Own state ---
    // Index of the shown car in the list, and the list's length.
    int selectedVehicle = 0;
    int vehiclesCount = 0;
    std::vector<Ref<Image>> dotNav;

    // Money and tofu labels, while the screen is shown.
    void UpdateResources();
    // Everything that depends on the shown car.
    virtual void UpdateLayout() = 0;
    // Arrow to the next car.
    void ShowNextVehicle();
    // Arrow to the previous car.
    void ShowPreviousVehicle();
    // Swipe: the finger starts moving left.
    void SetupNextUpgrade() override;
    // Swipe: the finger starts moving right.
    void SetupPreviousUpgrade() override;
    // Swipe: the pictures follow the finger.
    void MoveUpgrade(glm::vec2 start, glm::vec2 cur, int dir) override;
    // Swipe ended: -1 next car, 1 previous car, 0 snap back.
    void StopMoveUpgrade(int dir) override;

protected:
    // The cars this screen pages through.
    virtual const std::vector<VarKeeper::Vehicle>& Cars() const = 0;
    std::shared_ptr<Sprite> PictureOf(int page) const;
    // Counts the cars, shows the arrows that lead somewhere and, when a car is shown, its name and values;
    // returns that car (nullptr past the end of the list) for the screen's own parts.
    const VarKeeper::Vehicle* ShowSelectedCar();
    PagePreviews Previews() const { return PagePreviews{currVehiclePreview, prevVehiclePreview}; }
    CarStats::Views Views() const;
    static void SetActive(const Ref<GameObject>& object, bool active);
};
