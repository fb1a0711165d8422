#include "content/office/LanguagePanel.h"
#include "content/scenes/OfficePanels.h"
#include "office/UIOfficeManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace OfficePanels {

// The language screen, closed back to the settings; the settings' language button shows the active
// language's flag.
void BuildLanguageScreen(OfficeSceneContext& office) {
    Ref<UIOfficeManager> manager = &office.manager;
    LanguagePanel::Parts parts = LanguagePanel::Build(&office.canvas);
    parts.closeButton->onClick().Subscribe([manager] {
        if (manager) manager->HideCanvasLanguage();
    });
    office.manager.canvasLanguage.canvas = parts.root;

    // The settings are built before this screen.
    if (GameObject* settings = office.manager.canvasSettings.canvas.get())
        if (Transform* button = settings->transform().Find("Card/LanguageButton"))
            if (Transform* icon = button->Find("Icon"))
                if (auto* image = icon->gameObject().GetComponent<Image>()) {
                    image->SetColor(Color::white);
                    image->SetPreserveAspect(true);
                    LanguagePanel::ShowFlagOn(*image, *parts.screen);
                }
}

} // namespace OfficePanels
