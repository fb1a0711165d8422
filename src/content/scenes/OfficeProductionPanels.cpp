#include "content/office/OfficeUi.h"
#include "content/scenes/OfficePanels.h"
#include "office/UIOfficeRoomsPanel.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace OfficePanels {

// The production panels' frames in their rooms, above the action buttons; their bars and clocks come with
// the production.
void BuildProductionPanels(OfficeSceneContext& office) {
    using namespace OfficeUi;
    Transform& main = office.generalCanvas.transform();
    RectTransform& tofu = Area("TofuProductionBar", main, {0.5f, 0}, {0.5f, 0}, {0, 500}, {900, 150});
    Picture(tofu, "Sprites/Panel", Color{1, 1, 1, 0.92f}, true);
    LocalizedLabel(Area("Label", tofu, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {820, 110}),
                   "PRODUCTION_NEXT_BATCH", 48, kInk);
    office.roomsPanel.tofuProductionBar = tofu.gameObject();
    RectTransform& storage = Area("StorageFullnessBar", main, {0.5f, 0}, {0.5f, 0}, {0, 500}, {900, 150});
    Picture(storage, "Sprites/Panel", Color{1, 1, 1, 0.92f}, true);
    LocalizedLabel(Area("Label", storage, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {820, 110}), "STORAGE_STOCK",
                   48, kInk);
    office.roomsPanel.storageFullnessBar = storage.gameObject();
}

} // namespace OfficePanels
