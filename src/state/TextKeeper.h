#pragma once
// The localization table and the upgrade table, and the active language.

#include <array>
#include <optional>
#include <string>

#include "platform/core/Application.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/storage/XmlDocument.h"

// Long-lived store of the game's two read-only tables. Every user-visible text is looked up here by key in
// the active language; every economy value by room, attribute and level.
class TextKeeper : public Behaviour {
public:
    // Number of languages the game ships.
    static constexpr int kLanguageCount = 18;
    // The language codes, by index.
    static constexpr std::array<const char*, kLanguageCount> langList = {
        "en",    "ru", "pl", "fr", "de", "cs", "id", "nl", "sk",
        "pt-br", "cn", "jp", "it", "kr", "si", "es", "tr", "ua"};

    // The localization table's XML text, set on the scene object.
    std::string localization;
    // The upgrade table's XML text, set on the scene object.
    std::string upgrades;

    // Becomes the one instance (or destroys its object), chooses the language and parses both tables.
    void Awake() override;

    // The text of `key` in the active language, or the key framed by "$" signs.
    static std::string GetLocalizationValue(const std::string& key);
    // The text of `key` in the language `lang`, or the key framed by "$" signs.
    static std::string GetLocalizationValueByLanguage(const std::string& lang, const std::string& key);
    // The attribute `type` of `room` at level `lvl` as text, or `lvl` framed by "$" signs.
    static std::string GetUpgradeParam(const std::string& room, const std::string& type,
                                       const std::string& lvl);
    // The attribute `type` of `room` at level `lvl` as a whole number; nothing when the row or attribute is
    // missing or is not a whole number (the end of a room's upgrades).
    static std::optional<int> TryGetUpgradeInt(const std::string& room, const std::string& type, int lvl);
    // The highest level of `room` in the upgrade table (levels run from 1 without gaps); 0 when none.
    static int GetUpgradeMaxLevel(const std::string& room);
    // The active language's code.
    static std::string GetActiveLangName();
    // The active language's index into langList.
    static int GetActiveLang() { return activeLang; }
    // Makes `lang` active, stores it and raises OnLanguageChanged; an unknown code changes nothing.
    static void SetLanguage(const std::string& lang);
    // Makes the next language active (the last wraps to the first), stores it and raises OnLanguageChanged.
    static void NextLanguage();
    // The language index the game starts in for a device language when nothing is stored.
    static int LanguageForDevice(SystemLanguage language);

    // Raised on every change of language.
    static inline Event<> OnLanguageChanged;
    // The one live instance.
    static inline Ref<TextKeeper> instanceRef;

    // Restores the class-construction state (tests).
    static void ResetStatics();

private:
    static void Activate(int index);

    static inline int activeLang = 0;
    static inline XmlDocument xmlLoc;
    static inline XmlDocument xmlUpg;
};
