/*
 * Exercises static helpers that read or change process-wide state, so each test runs on the engine
 * fixture, whose data directory and start time serve as known values. The URL test puts a
 * recording lambda in place of the real opener, so accepted links land in a vector and nothing is
 * launched.
 */
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "support/EngineFixture.h"

using ApplicationTest = EngineTest;

TEST_F(ApplicationTest, MapsLocaleNamesToLanguages) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    // Encoding suffixes and @ modifiers do not affect the result, while Chinese is told apart by
    // region. "C" and the empty name give Unknown.
    const Case cases[] = {
        {"en_US.UTF-8", SystemLanguage::English},
        {"be_BY", SystemLanguage::Belarusian},
        {"pt_BR.UTF-8", SystemLanguage::Portuguese},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_TW", SystemLanguage::ChineseTraditional},
        {"sv_SE.UTF-8", SystemLanguage::Swedish},
        {"sl_SI", SystemLanguage::Slovenian},
        {"uk_UA@euro", SystemLanguage::Ukrainian},
        {"C", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Application::LanguageFromLocale(c.locale), c.language) << c.locale;
}

TEST_F(ApplicationTest, DataDirectoryIsCreatedOnDemandAndTheClockCanBePinned) {
    // Has to come before dataPath(), because asking for the path is what creates the directory.
    EXPECT_FALSE(std::filesystem::exists(dataDir()));
    EXPECT_EQ(Application::dataPath(), dataDir());
    EXPECT_TRUE(std::filesystem::is_directory(dataDir()));
    EXPECT_EQ(Application::UtcNow(), kStartUtc);
    Application::SetUtcNowOverride(std::nullopt);
    EXPECT_GT(Application::UtcNow(), kStartUtc);
}

TEST_F(ApplicationTest, OnlyWebAndMailLinksAreOpened) {
    std::vector<std::string> opened;
    Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    EXPECT_TRUE(Application::OpenURL("https://example.invalid/a b;rm -rf"));
    EXPECT_FALSE(Application::OpenURL("--help"));
    EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
    // The accepted link arrives as one unchanged string, and the two refused ones did not reach
    // the opener.
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.invalid/a b;rm -rf"});
    EXPECT_TRUE(Debug::RecentlyLogged("refused"));
}
