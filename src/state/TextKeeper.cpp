/*
 * Holds the localization and upgrade tables as parsed XML and answers lookups by building a path
 * from the arguments. Awake must run before the lookups, since it picks the language and fills
 * both documents. Missing texts come back framed by "$", while missing numbers come back as
 * nothing. A language change goes through Activate, which stores the index and tells the
 * listeners.
 */
#include "state/TextKeeper.h"

#include <charconv>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/storage/PlayerPrefs.h"

namespace {

// The whole text has to be the number: "12" gives 12, while "", " 12", "12a" and a value too large
// for an int give nothing.
std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// A missing row and a missing attribute both end as nothing, so callers handle one case.
std::optional<std::string> Lookup(const XmlDocument& document, const std::string& path,
                                  const std::string& attribute) {
    return document.SelectSingleNode(path).Attribute(attribute);
}

} // namespace

void TextKeeper::Awake() {
    if (!instanceRef) {
        instanceRef = this;
        Object::DontDestroyOnLoad(gameObject());
    } else {
        Object::Destroy(gameObject());
    }

    // The device language is only the fallback and is not stored here, so it is followed until a
    // language is chosen in the game.
    int chosen = LanguageForDevice(Application::systemLanguage());
    if (PlayerPrefs::HasKey("language")) {
        int stored = PlayerPrefs::GetInt("language", chosen);
        if (stored >= 0 && stored < kLanguageCount) {
            chosen = stored;
        } else {
            // An index no language has (a damaged or edited store) would leave every text unreadable.
            Debug::LogWarning("TextKeeper: stored language " + std::to_string(stored) +
                              " is not one of the game's languages; using " + langList[chosen]);
        }
    }
    activeLang = chosen;

    xmlLoc = XmlDocument::Parse(localization, "the localization table");
    xmlUpg = XmlDocument::Parse(upgrades, "the upgrade table");
}

std::string TextKeeper::GetLocalizationValue(const std::string& key) {
    return GetLocalizationValueByLanguage(langList[activeLang], key);
}

std::string TextKeeper::GetLocalizationValueByLanguage(const std::string& lang, const std::string& key) {
    // Key "play" in "de" is read from the path "/language/de/play"; without a text the label shows
    // "$play$".
    return Lookup(xmlLoc, "/language/" + lang + "/" + key, "text").value_or("$" + key + "$");
}

std::string TextKeeper::GetUpgradeParam(const std::string& room, const std::string& type,
                                        const std::string& lvl) {
    // The fallback, such as "$3$", never parses as a number, so PriceMission notices a missing
    // value.
    return Lookup(xmlUpg, "/upgrade/" + room + "/level" + lvl, type).value_or("$" + lvl + "$");
}

std::optional<int> TextKeeper::TryGetUpgradeInt(const std::string& room, const std::string& type, int lvl) {
    auto value = Lookup(xmlUpg, "/upgrade/" + room + "/level" + std::to_string(lvl), type);
    return value ? ParseInt(*value) : std::nullopt;
}

int TextKeeper::GetUpgradeMaxLevel(const std::string& room) {
    XmlNode rows = xmlUpg.SelectSingleNode("/upgrade/" + room);
    int level = 0;
    // Stops at the first gap: rows for levels 1, 2 and 4 give 2.
    while (rows && rows.Child("level" + std::to_string(level + 1))) {
        ++level;
    }
    return level;
}

std::string TextKeeper::GetActiveLangName() {
    return langList[activeLang];
}

void TextKeeper::SetLanguage(const std::string& lang) {
    for (int i = 0; i < kLanguageCount; ++i) {
        if (lang == langList[i]) {
            Activate(i);
            return;
        }
    }
}

void TextKeeper::NextLanguage() {
    // From the last index, 17, this gives 18 % 18 = 0.
    Activate((activeLang + 1) % kLanguageCount);
}

void TextKeeper::Activate(int index) {
    // Set before the event is raised, because listeners read their texts back in the active
    // language.
    activeLang = index;
    PlayerPrefs::SetInt("language", index);
    OnLanguageChanged.Raise();
}

// The numbers are positions in langList, so a change of order there has to be repeated here.
// Belarusian shares Russian's entry, the three Chinese values share one, and unlisted languages
// get English.
int TextKeeper::LanguageForDevice(SystemLanguage language) {
    switch (language) {
    case SystemLanguage::English:
        return 0;
    case SystemLanguage::Russian:
    case SystemLanguage::Belarusian:
        return 1;
    case SystemLanguage::Polish:
        return 2;
    case SystemLanguage::French:
        return 3;
    case SystemLanguage::German:
        return 4;
    case SystemLanguage::Czech:
        return 5;
    case SystemLanguage::Indonesian:
        return 6;
    case SystemLanguage::Dutch:
        return 7;
    case SystemLanguage::Slovak:
        return 8;
    case SystemLanguage::Portuguese:
        return 9;
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
    case SystemLanguage::ChineseTraditional:
        return 10;
    case SystemLanguage::Japanese:
        return 11;
    case SystemLanguage::Italian:
        return 12;
    case SystemLanguage::Korean:
        return 13;
    case SystemLanguage::Slovenian:
        return 14;
    case SystemLanguage::Spanish:
        return 15;
    case SystemLanguage::Turkish:
        return 16;
    case SystemLanguage::Ukrainian:
        return 17;
    default:
        return 0;
    }
}

void TextKeeper::ResetStatics() {
    activeLang = 0;
    xmlLoc = XmlDocument();
    xmlUpg = XmlDocument();
    instanceRef.reset();
    OnLanguageChanged.Clear();
}
