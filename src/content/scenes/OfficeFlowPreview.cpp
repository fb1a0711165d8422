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
    SceneManager::RegisterScene("OfficeFlowPreviewPanels", [](Scene&) {
        Transform& root = MakeCanvas();
        RectTransform& back = OfficeWidgets::Fill("Back", root);
        OfficeWidgets::Picture(back, "Sprites/GradientVertical", OfficeWidgets::kPaper);
        ProductionPanelsBuilder::Parts panels = ProductionPanelsBuilder::Build(root);
        auto& storage = static_cast<RectTransform&>(panels.storageFullnessBar->transform());
        storage.SetAnchoredPosition({0, -500});
        OfficeTutorialBuilder::Build(root);
    });
}

} // namespace OfficeFlowPreview
