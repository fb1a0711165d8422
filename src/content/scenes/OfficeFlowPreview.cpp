/*
 * Registers preview scenes that put the mission board or the production panels on a bare canvas,
 * without the office's managers. Register only hands builder functions to SceneManager. The board
 * scenes build the board, activate it and then lay it out; two of them first change the stored
 * missions in VarKeeper, so the board is built from the changed list.
 */
#include "content/scenes/OfficeFlowPreview.h"

#include "content/office/MissionBoardBuilder.h"
#include "content/office/OfficeTutorialBuilder.h"
#include "content/office/OfficeWidgets.h"
#include "content/office/ProductionPanelsBuilder.h"
#include "content/scenes/OfficeAudio.h"
#include "office/CanvasMissions.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "state/VarKeeper.h"

namespace OfficeFlowPreview {

namespace {
Transform& MakeCanvas() {
    OfficeAudio::Create();
    GameObject& canvasObject = GameObject::CreateWith<RectTransform>("OfficeCanvas");
    canvasObject.AddComponent<Canvas>();
    canvasObject.AddComponent<CanvasScaler>().SetMatchWidthOrHeight(0);
    return canvasObject.transform();
}
} // namespace

void Register() {
    SceneManager::RegisterScene("OfficeFlowPreview", [](Scene&) {
        Transform& root = MakeCanvas();
        MissionBoardBuilder::Parts board = MissionBoardBuilder::Build(root);
        board.canvasMissions->SetActive(true);
        board.screen->UpdateLayout();
    });
    // The board with every order taken: it empties the board of the data directory it runs on.
    SceneManager::RegisterScene("OfficeFlowPreviewEmpty", [](Scene&) {
        // DestroyCurrentMission acts on the current mission, so index 0 is selected again on each
        // pass. With three orders the loop runs three times; with none it is skipped.
        while (VarKeeper::GetMissionsCount() > 0) {
            VarKeeper::SetCurrentMission(0);
            VarKeeper::DestroyCurrentMission();
        }
        Transform& root = MakeCanvas();
        MissionBoardBuilder::Parts board = MissionBoardBuilder::Build(root);
        board.canvasMissions->SetActive(true);
        board.screen->UpdateLayout();
    });
    // The board opened on an order too big for the car and the storage.
    SceneManager::RegisterScene("OfficeFlowPreviewLocked", [](Scene&) {
        VarKeeper::Mission big(Biome::Winter, RoadType::FourWay, false, false, 3);
        big.TofuRequired = 9;
        big.TrackLength = 1700;
        // Stored before the board is built; the index returned here is what picks the order below.
        const int index = VarKeeper::AddMission(big);
        Transform& root = MakeCanvas();
        MissionBoardBuilder::Parts board = MissionBoardBuilder::Build(root);
        board.canvasMissions->SetActive(true);
        // Set before UpdateLayout, so the refresh already runs with this order selected.
        board.screen->selectedMission = index;
        board.screen->UpdateLayout();
    });
    // Makes a scene builder for each variant. The flag is captured by value because the returned
    // builder runs after this call has ended.
    auto panels = [](bool withTutorial) {
        return [withTutorial](Scene&) {
            Transform& root = MakeCanvas();
            RectTransform& back = OfficeWidgets::Fill("Back", root);
            OfficeWidgets::Picture(back, "Sprites/GradientVertical", OfficeWidgets::kPaper);
            ProductionPanelsBuilder::Parts parts = ProductionPanelsBuilder::Build(root);
            // The cast is unchecked, so the storage panel must keep a RectTransform as its
            // transform.
            auto& storage = static_cast<RectTransform&>(parts.storageFullnessBar->transform());
            storage.SetAnchoredPosition({0, 860});
            if (withTutorial) OfficeTutorialBuilder::Build(root, nullptr);
        };
    };
    SceneManager::RegisterScene("OfficeFlowPreviewPanels", panels(true));
    SceneManager::RegisterScene("OfficeFlowPreviewProduction", panels(false));
}

} // namespace OfficeFlowPreview
