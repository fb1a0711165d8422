/*
 * Keeps the language rows in step with TextKeeper, which holds the active language. Both Start and
 * ChangeLang go through UpdateInfo, but only the first opening sorts the rows and scrolls to the
 * active one. Sorting moves the row objects on the scene and leaves languageList in its own order,
 * so lookups by language code are unaffected.
 */
#include "office/CanvasLanguage.h"

#include <algorithm>

#include "platform/core/Application.h"
#include "platform/core/BuildInfo.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/text/Collation.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shell/AudioManager.h"
#include "state/TextKeeper.h"

void CanvasLanguage::Start() {
    UpdateInfo(true);
}

void CanvasLanguage::ChangeLang(const std::string& newLang) {
    // Set first, because UpdateInfo reads the active language back from TextKeeper.
    TextKeeper::SetLanguage(newLang);
    UpdateInfo(false);
}

void CanvasLanguage::OpenTranslateUrl() {
    const std::string url = BuildInfo::translateUrl;
    if (url.empty()) {
        Debug::LogWarning("CanvasLanguage: no translation project address is set (SOYROAD_TRANSLATE_URL)");
        return;
    }
    Application::OpenURL(url);
}

std::shared_ptr<Sprite> CanvasLanguage::GetActiveLangSprite() const {
    const std::string active = TextKeeper::GetActiveLangName();
    for (const LanguageSelector& row : languageList)
        if (row.name == active) return row.langImage;
    return nullptr;
}

void CanvasLanguage::UpdateInfo(bool firstOpen) {
    const std::string active = TextKeeper::GetActiveLangName();
    std::vector<std::string> ownNames;
    for (LanguageSelector& row : languageList) {
        const std::string ownName = TextKeeper::GetLocalizationValueByLanguage(row.name, "THIS_LANGUAGE");
        if (row.textName) row.textName->SetText(ownName);
        // Set silently, so that a refresh does not set off the switch's own change listeners.
        if (row.toggle) row.toggle->SetIsOnWithoutNotify(row.name == active);
        // Added even for a row without a label, so that ownNames and languageList share their
        // indices.
        ownNames.push_back(ownName);
    }
    if (!firstOpen || languageList.empty()) return;

    // Each row takes the place its own name has in alphabetical order as people read it ("Čeština" among
    // the C's), among the places the rows hold.
    std::vector<size_t> order(languageList.size());
    // Row indices are sorted, not the rows: Polski, Deutsch, English give the order 1, 2, 0.
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&ownNames](size_t a, size_t b) { return Collation::Less(ownNames[a], ownNames[b]); });
    // The lowest place held by a row, so that siblings ahead of the rows stay ahead; it remains -1
    // only when no row has an object, and then the loop below moves nothing.
    int first = -1;
    for (const LanguageSelector& row : languageList)
        if (row.langGroup) {
            const int index = row.langGroup->transform().GetSiblingIndex();
            first = first < 0 ? index : std::min(first, index);
        }
    for (size_t place = 0; place < order.size(); ++place)
        if (const Ref<GameObject>& group = languageList[order[place]].langGroup)
            group->transform().SetSiblingIndex(first + static_cast<int>(place));

    std::vector<std::string> sorted = ownNames;
    std::sort(sorted.begin(), sorted.end(),
              [](const std::string& a, const std::string& b) { return Collation::Less(a, b); });
    const std::string activeName = TextKeeper::GetLocalizationValueByLanguage(active, "THIS_LANGUAGE");
    const auto found = std::find(sorted.begin(), sorted.end(), activeName);
    if (scrollBar && found != sorted.end()) {
        // The rows are laid out first, so that the list knows how far it can scroll.
        Canvas::ForceUpdateCanvases();
        const float rows = static_cast<float>(sorted.size());
        const float p = static_cast<float>(found - sorted.begin());
        // The list's place counted from its bottom (1 is the top); the scroll bar counts from the top.
        const float fromBottom = rows > 1 ? 1 - p / (rows - 1) : 1;
        // With five rows and the active one at place 1, fromBottom is 0.75 and the bar gets 0.25.
        // A single row skips the division by zero and gets 0.
        scrollBar->SetValue(1 - fromBottom);
    }
}
