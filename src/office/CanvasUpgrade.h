#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "office/PagePreviews.h"
#include "office/PagedCanvas.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

class BuyUpgradeButton;
class FillBar;
class GameObject;
class Image;
class MissionGenerator;
class RectTransform;
class Sprite;
class Text;

// The upgrade screen of one room: the player pages through the room's levels, sees what each brings over the
// one before, and buys the next level.
class CanvasUpgrade : public PagedCanvas {
public:
    // The room a screen upgrades.
    enum class UpgradeType { office = 0, tofu = 1, garage = 2, storage = 3 };

    // One level of the room, read from the upgrade table when the screen is created.
    struct UpgradeUnit {
        int Level = 0;
        int Cost = 0;
        std::shared_ptr<::Sprite> Sprite;
        int Capacity = 0;
        int ProductionVolume = 0;
        int ProductionTime = 0;
        int MissionsQuantity = 0;
        int RewardBonus = 0;
        int ReqLvl = 0;
        std::string Description; // not used
    };

    // --- Set on the scene ---
    UpgradeType upgradeType = UpgradeType::office;
    // Number of levels of the room.
    int upgradeCount = 6;
    // One picture per level (empty pictures leave the preview as it is).
    std::vector<std::shared_ptr<Sprite>> upgradeImages;
    // Dot pictures: the shown level and the others, each for bought and for not yet bought levels.
    std::shared_ptr<Sprite> activeDot, inactiveDot, activeDotDone, inactiveDotDone;
    // The dots' tint, set on the scene object: dark enough to read on the page behind them.
    Color dotColor = Color::white;
    // Labels: money, the level shown, its description, the price on the button, the lock notice.
    Ref<Text> playerMoney, upgradeLevel, upgradeDesc, buttonUpgradeText, lockedUpgradeText;
    Ref<BuyUpgradeButton> buttonUpgrade;
    Ref<GameObject> leftArrow, rightArrow;
    // The lock notice (its label is lockedUpgradeText).
    Ref<GameObject> lockedUpgrade;
    Ref<RectTransform> dotsParent;
    // Office values and bars.
    Ref<Text> missionsQuantityValue, rewardBonusValue;
    Ref<FillBar> fillBarMissionsQuantity, fillBarRewardBonus;
    // Tofu production values and bars.
    Ref<Text> productionVolumeValue, productionTimeValue;
    Ref<FillBar> fillBarProductionVolume, fillBarProductionTime;
    // Storage value and bar.
    Ref<Text> riseStorageValue;
    Ref<FillBar> fillBarStorage;
    // The two sliding level pictures.
    Ref<UpgradePreviewScript> currUpgradePreview, prevUpgradePreview;

    // The office's mission clock, restarted after an office level (its period and quota changed).
    Ref<MissionGenerator> missionGenerator;
    // What a purchase sets off in the rest of the office, wired by the office scene: the construction display
    // of the room (1 office, 2 tofu, 3 garage, 4 storage) and the refresh of the upgrade markers.
    std::function<void(int room)> showUpgradeAnimation;
    std::function<void()> updateAvailableUpgrades;
    // Raised after each purchase, once the new level is stored; the scene hangs the production clock's
    // resume on the tofu and storage screens, so that a full storage enlarged by an upgrade produces again.
    Event<> upgradeCompleteEvent;

    // --- Own state ---
    // The level shown; 2 before the screen is first laid out.
    int selectedUpgrade = 2;
    std::vector<UpgradeUnit> upgradeUnit;
    std::vector<Ref<Image>> dotNav;
    Color lockedUpgradeColor = Color::FromBytes(204, 39, 39, 255);
    Color boughtUpgradeColor = Color::FromBytes(84, 204, 39, 255);

    // Reads the room's levels from the upgrade table and makes the page dots.
    void Awake() override;
    // Opens on the next level to buy (the screen is opened).
    void UpdateLayout();
    // Arrow to the next level.
    void ShowNextUpgrade();
    // Arrow to the previous level.
    void ShowPreviousUpgrade();
    // Swipe: the finger starts moving left.
    void SetupNextUpgrade() override;
    // Swipe: the finger starts moving right.
    void SetupPreviousUpgrade() override;
    // Swipe: the pictures follow the finger.
    void MoveUpgrade(glm::vec2 start, glm::vec2 cur, int dir) override;
    // Swipe ended: -1 next level, 1 previous level, 0 snap back.
    void StopMoveUpgrade(int dir) override;
    // Buys the level shown (the buy button; only usable for the next level the player can pay).
    void BuyUpgrade();

    // The room's name in the upgrade table.
    static const char* RoomName(UpgradeType type);

private:
    void UpdateInfo();
    void UpdateDatNav();
    int GetCurrentLevel() const;
    const UpgradeUnit& Unit(int level) const { return upgradeUnit[static_cast<size_t>(level - 1)]; }
    std::string Description(int level) const;
    void ShowValues(int level);
    void ResetBars();
    std::shared_ptr<Sprite> PictureOf(int page) const;
    PagePreviews Previews() const;
};
