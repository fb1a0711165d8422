#include "content/office/ModelPictures.h"
#include "content/office/OfficeRoomModels.h"
#include "content/office/UpgradePanel.h"
#include "content/scenes/OfficePanels.h"
#include "office/CanvasUpgrade.h"
#include "office/MissionGenerator.h"
#include "office/ProdTimer.h"
#include "office/UIOfficeManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"

namespace OfficePanels {

// The four upgrade screens. A purchase plays the room's construction display and refreshes the markers; the
// office's mission clock restarts after an office level, and the production clock resumes after a tofu or
// storage level, so that a storage that was full and has grown produces again at once.
void BuildUpgradeScreens(OfficeSceneContext& office) {
    Ref<UIOfficeManager> manager = &office.manager;
    // The board and the production panels are built before these screens.
    Ref<MissionGenerator> missionClock = World::Get().FindObjectOfType<MissionGenerator>(true);
    Ref<ProdTimer> production = World::Get().FindObjectOfType<ProdTimer>(true);
    using Type = CanvasUpgrade::UpgradeType;
    struct Screen {
        Type type;
        int room; // the room's number among the office's pictures
        OfficePanel UIOfficeManager::*field;
        void (UIOfficeManager::*hide)();
    };
    const Screen screens[] = {
        {Type::office, 1, &UIOfficeManager::canvasUpgradeOffice, &UIOfficeManager::HideCanvasUpgradeOffice},
        {Type::tofu, 2, &UIOfficeManager::canvasUpgradeTofu, &UIOfficeManager::HideCanvasUpgradeTofu},
        {Type::garage, 4, &UIOfficeManager::canvasUpgradeGarage, &UIOfficeManager::HideCanvasUpgradeGarage},
        {Type::storage, 3, &UIOfficeManager::canvasUpgradeStorage, &UIOfficeManager::HideCanvasUpgradeStorage},
    };
    for (const Screen& entry : screens) {
        // Each level is shown by the picture of the room as that level builds it.
        std::vector<std::shared_ptr<Sprite>> levelPictures;
        for (int level = 1; level <= OfficeRoomModels::kLevels; ++level)
            levelPictures.push_back(ModelPictures::Room(entry.room, level));
        UpgradePanel::Parts parts = UpgradePanel::Build(&office.canvas, entry.type, std::move(levelPictures));
        CanvasUpgrade& screen = *parts.screen;
        const Ref<CanvasUpgrade> screenRef(screen);
        auto hide = entry.hide;
        parts.closeButton->onClick().Subscribe([manager, hide] {
            if (manager) (manager.get()->*hide)();
        });
        screen.missionGenerator = missionClock;
        screen.showUpgradeAnimation = [manager](int room) {
            if (manager) manager->ShowUpgradeAnimation(room);
        };
        screen.updateAvailableUpgrades = [manager] {
            if (manager) manager->UpdateAvailableUpgrades();
        };
        if (entry.type == Type::tofu || entry.type == Type::storage)
            screen.upgradeCompleteEvent.Subscribe([production] {
                if (production) production->ResumeTimerAfterUpdate();
            });
        OfficePanel& panel = office.manager.*entry.field;
        panel.canvas = parts.root;
        panel.refresh = [screenRef] {
            if (screenRef) screenRef->UpdateLayout();
        };
    }
}

} // namespace OfficePanels
