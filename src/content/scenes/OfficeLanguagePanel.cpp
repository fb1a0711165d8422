#include "content/office/OfficeUi.h"
#include "content/scenes/OfficePanels.h"
#include "office/UIOfficeManager.h"
#include "platform/core/GameObject.h"

namespace OfficePanels {

// The language screen's frame: title, close button and a button to the next language; its list of
// languages comes with the language screen.
void BuildLanguageScreen(OfficeSceneContext& office) {
    Ref<UIOfficeManager> manager = &office.manager;
    GameObject& language = OfficeUi::Panel(office.canvas, "CanvasLanguage", "LANGUAGE", [manager] {
        if (manager) manager->HideCanvasLanguage();
    });
    OfficeUi::TextButton("NextLanguageButton", *language.transform().Find("Card"), {0.5f, 1}, {0, -330},
                         {760, 170}, OfficeUi::kNavy, "THIS_LANGUAGE", [manager] {
                             if (manager) manager->ChangeLanguage();
                         }, "globe");
    office.manager.canvasLanguage.canvas = language;
}

} // namespace OfficePanels
