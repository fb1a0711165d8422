#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/office/LanguagePanel.h"
#include "content/sprites/GameSprites.h"
#include "office/CanvasLanguage.h"
#include "office/OfficeScreensFixture.h"
#include "office/SettingLanguageButtonImage.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/text/Collation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "state/TextKeeper.h"

namespace {

class CanvasLanguageTest : public OfficeScreensTest {
protected:
    void OpenIn(const std::string& language) {
        Open([this] { parts = LanguagePanel::Build(nullptr); },
             [language] { TextKeeper::SetLanguage(language); });
        parts.root->SetActive(true);
        Engine::RunFrames(1);
    }
    // The rows' own names in the order the list shows them.
    std::vector<std::string> ShownNames() const {
        std::vector<std::string> names;
        const Transform& content = *parts.screen->langLayout;
        for (int i = 0; i < content.childCount(); ++i)
            names.push_back(content.GetChild(i).Find("Name")->gameObject().GetComponent<Text>()->text());
        return names;
    }
    CanvasLanguage::LanguageSelector& Row(const std::string& code) {
        auto& rows = parts.screen->languageList;
        return *std::find_if(rows.begin(), rows.end(), [&](auto& row) { return row.name == code; });
    }

    LanguagePanel::Parts parts;
};

// The rows stand in the reading order of their own names, and the list opens scrolled to the active language:
// at 1 − place / (rows − 1) counted from the bottom, which the scroll bar counts from the top; the active row
// is then in view.
TEST_F(CanvasLanguageTest, SortsTheRowsAndScrollsToTheActiveLanguage) {
    for (const std::string code : {"en", "ru", "jp"}) {
        SCOPED_TRACE(code);
        OpenIn(code);
        std::vector<std::string> names = ShownNames();
        ASSERT_EQ(names.size(), 18u);
        EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), Collation::Less));
        EXPECT_EQ(names.front(), "Bahasa Indonesia");
        // As people read: "Čeština" among the C's, before "Deutsch", not after "Türkçe".
        EXPECT_EQ(names[1], "Čeština");
        EXPECT_EQ(names[2], "Deutsch");
        const std::string own = TextKeeper::GetLocalizationValueByLanguage(code, "THIS_LANGUAGE");
        const auto place = std::find(names.begin(), names.end(), own) - names.begin();
        EXPECT_NEAR(1 - parts.screen->scrollBar->value(), 1 - static_cast<float>(place) / 17, 1e-4f);
        const Rect view = static_cast<RectTransform&>(*parts.screen->langLayout->parent()).worldRect();
        const Rect row = static_cast<RectTransform&>(Row(code).langGroup->transform()).worldRect();
        EXPECT_GE(row.yMin(), view.yMin() - 1);
        EXPECT_LE(row.yMax(), view.yMax() + 1);
        for (const auto& row : parts.screen->languageList)
            EXPECT_EQ(row.toggle->isOn(), row.name == code) << row.name;
    }
}

// Choosing a row switches the language and moves the switch, but leaves the rows and the scroll where they
// are; the settings button then shows the new language's flag.
TEST_F(CanvasLanguageTest, ChoosingALanguageKeepsTheOrder) {
    OpenIn("en");
    const std::vector<std::string> before = ShownNames();
    parts.screen->scrollBar->SetValue(0.25f);
    int changes = 0;
    TextKeeper::OnLanguageChanged.Subscribe([&] { ++changes; });
    Row("de").langGroup->GetComponent<Button>()->Press();
    EXPECT_EQ(TextKeeper::GetActiveLangName(), "de");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(ShownNames(), before);
    EXPECT_NEAR(parts.screen->scrollBar->value(), 0.25f, 1e-4f);
    EXPECT_TRUE(Row("de").toggle->isOn());
    EXPECT_FALSE(Row("en").toggle->isOn());
    EXPECT_EQ(parts.screen->GetActiveLangSprite(), GameSprites::Get("Flags/de"));

    GameObject& button = GameObject::CreateWith<RectTransform>("LanguageButton");
    button.SetActive(false);
    Image& flag = button.AddComponent<Image>();
    LanguagePanel::ShowFlagOn(flag, *parts.screen);
    button.SetActive(true);
    EXPECT_EQ(flag.sprite(), GameSprites::Get("Flags/de"));
}

} // namespace
