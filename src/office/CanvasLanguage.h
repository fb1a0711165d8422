#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class GameObject;
class RectTransform;
class Scrollbar;
class Sprite;
class Text;
class Toggle;

// The language screen: one row per language with its flag, its own name and a switch on the active one;
// the rows are in the alphabetical order of their names and the list opens scrolled to the active language.
class CanvasLanguage : public Behaviour {
public:
    // One row of the list.
    struct LanguageSelector {
        // The language code.
        std::string name;
        // Its flag.
        std::shared_ptr<Sprite> langImage;
        // Its selection switch.
        Ref<Toggle> toggle;
        // The label of the language's own name.
        Ref<Text> textName;
        // The row as a whole.
        Ref<GameObject> langGroup;
    };

    // The rows, set on the scene.
    std::vector<LanguageSelector> languageList;
    // The list's layout area, whose children the rows are.
    Ref<RectTransform> langLayout;
    // The list's vertical scroll bar (1 is the top).
    Ref<Scrollbar> scrollBar;

    // Fills, sorts and scrolls the list.
    void Start() override;
    // Makes `newLang` active and refreshes the rows without reordering them (each row's button).
    void ChangeLang(const std::string& newLang);
    // Opens the translation project's join page in the browser.
    void OpenTranslateUrl();
    // The flag of the active language's row; null when no row has the active code.
    std::shared_ptr<Sprite> GetActiveLangSprite() const;
    // Names and switches of every row; on the first opening also the order of the rows and the scroll
    // position.
    void UpdateInfo(bool firstOpen);
};
