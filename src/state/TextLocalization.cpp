/*
 * Writes the translation of a label's key to the text component on its object. Awake shows it
 * before subscribing, and each language change then runs ForceUpdate again. OnDestroy has to
 * unsubscribe, because the stored callback holds this object's pointer.
 */
#include "state/TextLocalization.h"

#include "platform/core/GameObject.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Text.h"
#include "state/TextKeeper.h"

void TextLocalization::Awake() {
    ForceUpdate();
    TextKeeper::OnLanguageChanged.Subscribe(this, [this] { ForceUpdate(); });
}

void TextLocalization::OnDestroy() {
    TextKeeper::OnLanguageChanged.Unsubscribe(this);
}

void TextLocalization::ForceUpdate() {
    shown_ = Localized(text);
    if (isTextMesh) {
        if (auto* mesh = GetComponent<TextMesh>()) mesh->SetText(shown_);
    } else if (auto* label = GetComponent<Text>()) {
        label->SetText(shown_);
    }
}

std::string TextLocalization::Localized(const std::string& key) {
    std::string value = TextKeeper::GetLocalizationValue(key);
    const std::string_view marker = "\\\\n";
    std::string shown;
    shown.reserve(value.size());
    std::string_view rest = value;
    for (std::size_t at = rest.find(marker); at != std::string_view::npos; at = rest.find(marker)) {
        shown.append(rest.substr(0, at));
        shown.push_back('\n');
        // Skips the marker's three characters, so the next search starts behind it and the tail is
        // appended after the loop.
        rest.remove_prefix(at + marker.size());
    }
    shown.append(rest);
    return shown;
}
