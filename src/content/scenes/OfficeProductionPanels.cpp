#include "content/office/ProductionPanelsBuilder.h"
#include "content/scenes/OfficePanels.h"
#include "office/ProdTimer.h"
#include "office/TofuProductionBar.h"
#include "office/UIOfficeManager.h"
#include "office/UIOfficeRoomsPanel.h"
#include "platform/core/GameObject.h"

namespace OfficePanels {

// The production panels in their rooms, above the action buttons, with the production clock behind them.
void BuildProductionPanels(OfficeSceneContext& office) {
    ProductionPanelsBuilder::Parts panels = ProductionPanelsBuilder::Build(office.generalCanvas.transform());
    office.roomsPanel.tofuProductionBar = panels.tofuProductionBar;
    office.roomsPanel.storageFullnessBar = panels.storageFullnessBar;
    // The tofu room's speed-up action is offered only while the storage has room.
    if (Transform* speedUp =
            office.generalCanvas.transform().Find("Actions/TofuMachineActions/Content/SpeedUpButton"))
        panels.speedUp->speedUpButton = speedUp->gameObject();
    // A bigger storage or a faster press counts from the end of its construction; a full storage that grew
    // starts producing at once.
    Ref<ProdTimer> timer = panels.prodTimer;
    office.manager.upgradeFinished.Subscribe([timer](int room) {
        if (timer && (room == 2 || room == 4)) timer->ResumeTimerAfterUpdate();
    });
}

} // namespace OfficePanels
