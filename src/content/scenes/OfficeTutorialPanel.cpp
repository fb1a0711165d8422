#include "content/office/OfficeTutorialBuilder.h"
#include "content/scenes/OfficePanels.h"

namespace OfficePanels {

// The office tutorial over everything else; its pointer follows the room buttons.
void BuildOfficeTutorial(OfficeSceneContext& office) {
    OfficeTutorialBuilder::Build(office.canvas, &office.roomsPanel);
}

} // namespace OfficePanels
