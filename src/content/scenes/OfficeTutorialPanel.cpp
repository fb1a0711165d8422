#include "content/scenes/OfficePanels.h"

namespace OfficePanels {

// The office tutorial comes with its own screens; until then the office opens without it.
void BuildOfficeTutorial(OfficeSceneContext&) {}

} // namespace OfficePanels
