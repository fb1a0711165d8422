#pragma once
// Puts a localized text on a label and keeps it in the active language.

#include <functional>
#include <string>

#include "platform/core/Behaviour.h"

// Shows the text of `text` (a localization key) on the label of its object, again at every language change.
// The label itself is written through the label writer that the interface layer installs, so this component
// does not depend on the kinds of label.
class TextLocalization : public Behaviour {
public:
    // Writes `shown` on the interface text of `object`, or on its 3D text mesh when `isTextMesh`.
    using LabelWriter = std::function<void(GameObject& object, bool isTextMesh, const std::string& shown)>;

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
    // Installs the writer of labels (the interface layer does); an empty writer only keeps shownText.
    static void SetLabelWriter(LabelWriter writer);
    // Restores the class-construction state (tests): no label writer.
    static void ResetStatics();

private:
    static inline LabelWriter labelWriter;
    std::string shown_;
};
