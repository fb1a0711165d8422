#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/office/ModelPictures.h"
#include "content/sprites/GameSprites.h"
#include "office/CanvasUpgrade.h"
#include "office/MissionGenerator.h"
#include "office/OfficeFixture.h"
#include "office/ProdTimer.h"
#include "office/UIOfficeManager.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Graphics.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/VarKeeper.h"

namespace {

using OfficePanelsInOfficeTest = OfficeTest;

// Each panel opens in the office in English, Russian and Japanese with every character of its texts in the
// fonts. With SOYROAD_SCREENSHOT_DIR set, a picture of each is written there to look at.
TEST_F(OfficePanelsInOfficeTest, PanelsShowEveryTextInEachScript) {
    const std::pair<SystemLanguage, const char*> languages[] = {
        {SystemLanguage::English, "en"}, {SystemLanguage::Russian, "ru"}, {SystemLanguage::Japanese, "jp"}};
    const char* dir = std::getenv("SOYROAD_SCREENSHOT_DIR");
    if (dir) Graphics::CreateOffscreenContext(540, 960);
    for (const auto& [language, code] : languages) {
        SCOPED_TRACE(code);
        Application::SetSystemLanguageOverride(language);
        StartGame();
        auto check = [&, code = code](const std::string& name) { // clang 14 cannot capture the binding itself
            GameObject& panel = Find("OfficeInterface/" + name);
            EXPECT_TRUE(panel.activeSelf()) << name;
            for (Text* text : panel.GetComponentsInChildren<Text>())
                EXPECT_TRUE(text->missingCharacters().empty()) << name << ": " << text->text();
            if (dir) {
                auto picture = Graphics::ReadPixels();
                ASSERT_TRUE(picture);
                EXPECT_TRUE(picture->SaveAsPng(std::string(dir) + "/" + name + "-" + code + ".png"));
            }
        };
        for (const PanelCase& panel : Panels()) {
            (UIOfficeManager::instance.get()->*panel.show)();
            Seconds(1);
            check(panel.name);
            UIOfficeManager::instance->CloseOpenPanel();
            Seconds(1);
        }
        UIOfficeManager::instance->ShowCanvasSettings();
        Seconds(0.5f);
        // The settings' language button shows the active language's flag.
        EXPECT_EQ(
            Find("OfficeInterface/CanvasSettings/Card/LanguageButton/Icon").GetComponent<Image>()->sprite(),
            GameSprites::Get(std::string("Flags/") + code));
        UIOfficeManager::instance->ShowCanvasLanguage();
        Seconds(1);
        check("CanvasLanguage");
        UIOfficeManager::instance->CloseOpenPanel();
        Seconds(1);
    }
}

// The tofu press's next level is within a new player's reach: its buy button pays it, stores the level,
// resumes production with the new batch time and starts the construction display, which closes the screen.
TEST_F(OfficePanelsInOfficeTest, BuyingAnUpgradeInTheOfficePlaysTheConstruction) {
    StartGame();
    UIOfficeManager::instance->ShowCanvasUpgradeTofu();
    Seconds(1);
    const int money = VarKeeper::GetPlayerMoney();
    Click("OfficeInterface/CanvasUpgradeTofu/Page/ButtonUpgrade");
    EXPECT_EQ(VarKeeper::GetTofuLevel(), 2);
    EXPECT_EQ(VarKeeper::GetPlayerMoney(), money - 1200);
    EXPECT_TRUE(UIOfficeManager::instance->constructing());
    // The production clock takes the new batch time at once, and the office screen drives the mission clock.
    EXPECT_FLOAT_EQ(World::Get().FindObjectOfType<ProdTimer>(true)->timer, 140);
    EXPECT_TRUE(Find("OfficeInterface/CanvasUpgradeOffice").GetComponent<CanvasUpgrade>()->missionGenerator);
    Seconds(12);
    EXPECT_FALSE(UIOfficeManager::instance->constructing());
    EXPECT_FALSE(Find("OfficeInterface/CanvasUpgradeTofu").activeSelf());
}

// Each upgrade screen shows every level by the picture of its own room at that level.
TEST_F(OfficePanelsInOfficeTest, UpgradeLevelsShowTheirRoomsPictures) {
    StartGame();
    struct Screen {
        const char* name;
        int room;
        void (UIOfficeManager::*show)();
    };
    const Screen screens[] = {{"CanvasUpgradeOffice", 1, &UIOfficeManager::ShowCanvasUpgradeOffice},
                              {"CanvasUpgradeTofu", 2, &UIOfficeManager::ShowCanvasUpgradeTofu},
                              {"CanvasUpgradeStorage", 3, &UIOfficeManager::ShowCanvasUpgradeStorage},
                              {"CanvasUpgradeGarage", 4, &UIOfficeManager::ShowCanvasUpgradeGarage}};
    for (auto [name, room, show] : screens) {
        SCOPED_TRACE(name);
        (UIOfficeManager::instance.get()->*show)();
        Seconds(1);
        const CanvasUpgrade* screen =
            Find(std::string("OfficeInterface/") + name).GetComponent<CanvasUpgrade>();
        ASSERT_TRUE(screen);
        ASSERT_FALSE(screen->upgradeUnit.empty());
        for (const CanvasUpgrade::UpgradeUnit& unit : screen->upgradeUnit)
            EXPECT_EQ(unit.Sprite, ModelPictures::Room(room, unit.Level)) << "level " << unit.Level;
    }
}

} // namespace
