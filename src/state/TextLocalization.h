#pragma once
// Puts a localized text on a label and keeps it in the active language.

#include <string>

#include "platform/core/Behaviour.h"

// Shows the text of `text` (a localization key) on the interface text of its object, or on its 3D text mesh
// when `isTextMesh`, and again at every language change.
class TextLocalization : public Behaviour {
public:
    // The localization key, set on the scene object.
    std::string text;
    // Whether the label is a 3D text mesh rather than an interface text.
    bool isTextMesh = false;

    // Shows the text and follows language changes.
    void Awake() override;
    // Stops following language changes.
    void OnDestroy() override;
    // Reads and shows the text again at once.
    void ForceUpdate();
    // The text last shown.
    const std::string& shownText() const { return shown_; }

    // The text shown for `key`: its localized text with every backslash-backslash-"n" turned into a line
    // break.
    static std::string Localized(const std::string& key);

private:
    std::string shown_;
};
