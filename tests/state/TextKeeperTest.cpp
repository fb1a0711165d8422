/*
 * Checks how TextKeeper picks its language, looks up texts and upgrade values, and passes a
 * language change on to labels. The stored choice is read at start, so tests write it before
 * CreateStores or Restart. Lookups run against the fixture's small tables, whose gaps bring out
 * the fallbacks. The last two tests cover a second TextKeeper beside the first, and
 * TextLocalization labels that are alive or destroyed when the language changes.
 */
#include "state/TextKeeper.h"

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/TextMesh.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/StateFixture.h"
#include "state/TextLocalization.h"

namespace {

using TextKeeperTest = StateTest;

// The choice does not depend on the text table: Portuguese gives `pt-br` although the fixture has
// no such section. Belarusian shares `ru`, while Swedish and an unknown device language end at
// `en`.
TEST_F(TextKeeperTest, TheDeviceLanguageChoosesTheStartingLanguage) {
    const std::pair<SystemLanguage, const char*> cases[] = {
        {SystemLanguage::English, "en"},       {SystemLanguage::Russian, "ru"},
        {SystemLanguage::Belarusian, "ru"},    {SystemLanguage::Swedish, "en"},
        {SystemLanguage::Portuguese, "pt-br"}, {SystemLanguage::ChineseTraditional, "cn"},
        {SystemLanguage::Japanese, "jp"},      {SystemLanguage::Korean, "kr"},
        {SystemLanguage::Slovenian, "si"},     {SystemLanguage::Ukrainian, "ua"},
        {SystemLanguage::Unknown, "en"},
    };
    for (auto [device, code] : cases) {
        // The language is picked at start, so each case needs its own restart. The cases also rely
        // on nothing being stored, since a choice stored by one would override the device language
        // of the next.
        Restart(kStartUtc, device);
        EXPECT_EQ(TextKeeper::GetActiveLangName(), code);
        // The choice is not stored until the player makes one.
        EXPECT_FALSE(PlayerPrefs::HasKey("language"));
    }
}

TEST_F(TextKeeperTest, AStoredChoiceWinsAndAnImpossibleOneFallsBackToTheDevice) {
    // 17 is the last language index, as NextLanguage goes from it back to 0, so 18 is the first
    // value that names no language.
    PlayerPrefs::SetInt("language", 17);
    Application::SetSystemLanguageOverride(SystemLanguage::Russian);
    CreateStores();
    EXPECT_EQ(TextKeeper::GetActiveLangName(), "ua");
    PlayerPrefs::SetInt("language", 18);
    // Restart sets the device back to English, so the fallback gives `en` and not the Russian set
    // above.
    Restart();
    EXPECT_EQ(TextKeeper::GetActiveLangName(), "en");
    EXPECT_TRUE(Debug::RecentlyLogged("stored language 18"));
}

TEST_F(TextKeeperTest, LanguageChangesAreStoredAndAnnounced) {
    CreateStores();
    int raised = 0;
    TextKeeper::OnLanguageChanged.Subscribe([&] { ++raised; });
    // An unknown code is ignored as a whole: no event, no change of language and nothing stored.
    TextKeeper::SetLanguage("xx");
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(TextKeeper::GetActiveLangName(), "en");
    EXPECT_FALSE(PlayerPrefs::HasKey("language"));
    TextKeeper::SetLanguage("ua");
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("language"), 17);
    TextKeeper::NextLanguage();
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(TextKeeper::GetActiveLangName(), "en");
    // The default of -1 tells a stored 0 from an absent key.
    EXPECT_EQ(PlayerPrefs::GetInt("language", -1), 0);
    TextKeeper::NextLanguage();
    EXPECT_EQ(TextKeeper::GetActiveLangName(), "ru");
}

// A failed text lookup returns the key between dollar signs, and a failed upgrade lookup returns
// the level that way, whether the row is absent (office 7) or just the attribute (garage
// capacity). There is no detour through English: `hatch` asked for in Russian gives `$hatch$`
// although English has it. TryGetUpgradeInt reports the same failure as an empty optional, and an
// unknown room has a maximum level of 0.
TEST_F(TextKeeperTest, MissingTextsAndUpgradeRowsShowTheirFallbacks) {
    CreateStores();
    EXPECT_EQ(TextKeeper::GetLocalizationValue("START"), "Start");
    EXPECT_EQ(TextKeeper::GetLocalizationValue("NO_SUCH_KEY"), "$NO_SUCH_KEY$");
    EXPECT_EQ(TextKeeper::GetLocalizationValueByLanguage("ru", "START"), "Старт");
    EXPECT_EQ(TextKeeper::GetLocalizationValueByLanguage("ru", "hatch"), "$hatch$");
    EXPECT_EQ(TextKeeper::GetLocalizationValueByLanguage("xx", "START"), "$START$");
    EXPECT_EQ(TextKeeper::GetUpgradeParam("office", "missions_quantity", "6"), "10");
    EXPECT_EQ(TextKeeper::GetUpgradeParam("office", "missions_quantity", "7"), "$7$");
    EXPECT_EQ(TextKeeper::GetUpgradeParam("garage", "capacity", "2"), "$2$");
    EXPECT_EQ(TextKeeper::TryGetUpgradeInt("storage", "capacity", 3), 20);
    EXPECT_EQ(TextKeeper::TryGetUpgradeInt("storage", "capacity", 7), std::nullopt);
    EXPECT_EQ(TextKeeper::GetUpgradeMaxLevel("tofu"), 6);
    EXPECT_EQ(TextKeeper::GetUpgradeMaxLevel("attic"), 0);
}

TEST_F(TextKeeperTest, ASecondCopyDestroysItsObject) {
    CreateStores();
    Ref<TextKeeper> first = TextKeeper::instanceRef;
    // The batch holds back the new component's start until its tables are assigned; outside a
    // batch a component is woken as soon as it is added.
    World::Get().BeginBatch();
    auto& second = GameObject::Create("again").AddComponent<TextKeeper>();
    second.localization = kLocalization;
    second.upgrades = kUpgrades;
    Ref<TextKeeper> secondRef(second);
    World::Get().EndBatch();
    // Destruction is finished by the frame, after which the Ref to the second copy tests false.
    Engine::Frame();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(TextKeeper::instanceRef, first);
}

TEST_F(TextKeeperTest, LabelsShowLineBreaksAndFollowTheLanguage) {
    CreateStores();
    GameObject& twoLinesObject = GameObject::CreateWith<RectTransform>("twoLines");
    Text& twoLinesText = twoLinesObject.AddComponent<Text>();
    auto& twoLines = twoLinesObject.AddComponent<TextLocalization>();
    twoLines.text = "TWO_LINES";
    // The key was assigned after the component had woken, so the label has to be told to look it
    // up again.
    twoLines.ForceUpdate();
    EXPECT_EQ(twoLines.shownText(), "first\nsecond");
    EXPECT_EQ(twoLinesText.text(), "first\nsecond");

    GameObject& labelObject = GameObject::Create("start");
    TextMesh& mesh = labelObject.AddComponent<TextMesh>();
    auto& label = labelObject.AddComponent<TextLocalization>(); // woken at once with an empty key
    label.text = "START";
    // Sends the text to the TextMesh on the object in place of a Text.
    label.isTextMesh = true;
    label.ForceUpdate();
    TextKeeper::SetLanguage("ru");
    EXPECT_EQ(label.shownText(), "Старт");
    EXPECT_EQ(mesh.text(), "Старт");
    EXPECT_EQ(twoLinesText.text(), "$TWO_LINES$"); // the test table has no Russian text for it
    Object::Destroy(labelObject);
    Engine::Frame();
    // Cleared first, so that the last check can pass only if the language change itself writes the
    // label.
    twoLinesText.SetText("");
    TextKeeper::SetLanguage("en"); // the destroyed label no longer listens; the other one follows
    EXPECT_EQ(twoLinesText.text(), "first\nsecond");
}

} // namespace
