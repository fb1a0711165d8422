/*
 * Checks Collation::Less twice: as the comparator std::sort uses on a mixed list of names, and
 * directly on pairs. In the expected order Latin names come first, then Cyrillic, then the East
 * Asian ones, with accented letters filed beside their plain forms.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/text/Collation.h"

// The language list's own names come out as a reader expects them, whatever byte order says.
TEST(CollationTest, OrdersTheLanguageNamesAsPeopleReadThem) {
    std::vector<std::string> names = {
        "English",  "Русский",          "Polski",     "Français",   "Deutsch",
        "Čeština",  "Bahasa Indonesia", "Nederlands", "Slovenčina", "Português (Brasil)",
        "简体中文", "日本語",           "Italiano",   "한국어",     "Slovenščina",
        "Español",  "Türkçe",           "Українська"};
    std::sort(names.begin(), names.end(), Collation::Less);
    const std::vector<std::string> expected = {
        "Bahasa Indonesia", "Čeština",     "Deutsch",    "English", "Español",
        "Français",         "Italiano",    "Nederlands", "Polski",  "Português (Brasil)",
        "Slovenčina",       "Slovenščina", "Türkçe",     "Русский", "Українська",
        "日本語",           "简体中文",    "한국어"};
    EXPECT_EQ(names, expected);
}

TEST(CollationTest, FoldsAccentsAndCapitalsButKeepsAStableOrder) {
    struct Case {
        const char* a;
        const char* b;
        bool less;
    };
    // Accents and case count only when the letters tie: "Ñandú" precedes "Nube" because a comes
    // before u, while "Eclair" and "éclair" tie and the plain one goes first. Equal strings must
    // give false, as std::sort requires.
    const Case cases[] = {
        {"čaj", "dům", true},       {"Zebra", "ábaco", false}, {"éclair", "Eclair", false},
        {"Eclair", "éclair", true}, {"ёлка", "жук", true},     {"Ґанок", "дім", true},
        {"Ñandú", "Nube", true},    {"same", "same", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Collation::Less(c.a, c.b), c.less) << c.a << " < " << c.b;
}
