#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/ui/FontSizeGroup.h"
#include "office/OfficeFixture.h"
#include "office/UIOfficeManager.h"
#include "office/UIOfficeRoomsPanel.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/TextKeeper.h"
#include "support/ScreenRects.h"

namespace {

class OfficeScreenShapesTest : public OfficeTest {
protected:
    void TearDown() override {
        Screen::SetSafeAreaOverride(std::nullopt);
        Screen::Reset();
        OfficeTest::TearDown();
    }
};

bool Inside(const Rect& inner, const Rect& outer) {
    // A pixel of rounding either way.
    return inner.x >= outer.x - 1 && inner.y >= outer.y - 1 && inner.xMax() <= outer.xMax() + 1 &&
           inner.yMax() <= outer.yMax() + 1;
}

std::string Describe(const Rect& r) {
    std::ostringstream out;
    out << "(" << r.x << ", " << r.y << " " << r.width << " x " << r.height << ")";
    return out.str();
}

// Every button of the screen lies inside the safe area, and none covers a label of the same screen that
// is not its own.
void CheckScreen(GameObject& screen, const Rect& safe) {
    std::vector<std::pair<Button*, Rect>> buttons;
    for (Button* button : screen.GetComponentsInChildren<Button>()) {
        std::optional<Rect> seen = ScreenRects::Seen(button->gameObject());
        // A button masked away (a list scrolled past it, a picture slid out) is not on the screen.
        if (!seen) continue;
        const Rect whole = static_cast<RectTransform&>(button->transform()).worldRect();
        if (seen->width < whole.width - 1 || seen->height < whole.height - 1) continue;
        EXPECT_TRUE(Inside(whole, safe)) << screen.name() << ": " << button->name() << " " << Describe(whole)
                                         << " leaves the screen " << Describe(safe);
        buttons.emplace_back(button, whole);
    }
    for (Text* text : screen.GetComponentsInChildren<Text>()) {
        std::optional<Rect> ink = ScreenRects::Ink(*text);
        if (!ink) continue;
        for (auto& [button, rect] : buttons) {
            if (text->transform().IsChildOf(button->transform())) continue;
            const Rect both = Rect::Intersect(*ink, rect);
            EXPECT_TRUE(both.width < 2 || both.height < 2)
                << screen.name() << ": " << button->name() << " " << Describe(rect) << " covers \""
                << text->text() << "\" " << Describe(*ink);
        }
    }
}

struct Shape {
    int width, height;
};

// The office's main screen and each of its panels at every screen shape the game is played on, phones,
// tablets and landscape windows, in English and in Russian (the longest labels).
TEST_F(OfficeScreenShapesTest, EveryButtonIsOnTheScreenAndCoversNoText) {
    const Shape shapes[] = {{540, 960},  {720, 1280},  {1080, 1920}, {1080, 2400},
                            {768, 1024}, {1536, 2048}, {1280, 720},  {1920, 1080}};
    for (SystemLanguage language : {SystemLanguage::English, SystemLanguage::Russian}) {
        Application::SetSystemLanguageOverride(language);
        for (const Shape& shape : shapes) {
            SCOPED_TRACE(std::to_string(shape.width) + " x " + std::to_string(shape.height) +
                         (language == SystemLanguage::Russian ? " ru" : " en"));
            Screen::SetResolution(shape.width, shape.height);
            StartGame();
            const Rect safe = Screen::safeArea();
            GameObject& main = Find("OfficeInterface/GeneralCanvas");
            for (int room : {1, 2, 4}) {
                main.GetComponentInChildren<UIOfficeRoomsPanel>()->ChangeRoom(room);
                Seconds(1);
                CheckScreen(main, safe);
            }
            std::vector<PanelCase> panels = Panels();
            panels.push_back({"CanvasMissions", &UIOfficeManager::ShowCanvasMissions});
            panels.push_back({"CanvasLanguage", &UIOfficeManager::ShowCanvasLanguage});
            for (const PanelCase& panel : panels) {
                (UIOfficeManager::instance.get()->*panel.show)();
                Seconds(1);
                GameObject& screen = Find(std::string("OfficeInterface/") + panel.name);
                CheckScreen(screen, safe);
                // A page keeps to a readable column on landscape windows.
                if (Transform* page = screen.transform().Find("Page")) {
                    EXPECT_LE(static_cast<RectTransform*>(page)->rect().width, 1241) << panel.name;
                }
                UIOfficeManager::instance->CloseOpenPanel();
                Seconds(1);
            }
            if (HasFailure()) return;
        }
    }
}

// The labels of a row of action buttons share the size the tightest one fits at; in no language may that
// leave the row's words below two thirds of the size the buttons are made for.
TEST_F(OfficeScreenShapesTest, TheActionButtonsReadAtNearlyTheirSizeInEveryLanguage) {
    Screen::SetResolution(540, 960);
    StartGame();
    Transform& actions = *Find("OfficeInterface/GeneralCanvas").transform().Find("Actions");
    for (const char* language : TextKeeper::langList) {
        TextKeeper::SetLanguage(language);
        Seconds(1);
        for (FontSizeGroup* row : actions.gameObject().GetComponentsInChildren<FontSizeGroup>(true)) {
            EXPECT_GE(row->sharedSize(), row->designSize() * 2 / 3)
                << language << ": " << row->transform().parent()->name() << " at " << row->sharedSize()
                << " of " << row->designSize();
        }
    }
}

// Phones with a notch and a home bar, and a landscape window with a camera cut at each side: the main
// screen and every panel keep their buttons inside the safe area, while the panels' backgrounds still cover
// the whole screen.
TEST_F(OfficeScreenShapesTest, ButtonsKeepInsideTheSafeAreaAndBackgroundsReachTheEdges) {
    struct Notched {
        Shape shape;
        Rect safe;
    };
    const Notched cases[] = {{{1080, 2400}, {0, 90, 1080, 2400 - 90 - 150}},
                             {{540, 960}, {24, 40, 540 - 48, 960 - 40 - 70}},
                             {{1920, 1080}, {120, 0, 1920 - 240, 1080 - 50}}};
    for (const Notched& notched : cases) {
        SCOPED_TRACE(std::to_string(notched.shape.width) + " x " + std::to_string(notched.shape.height));
        Screen::SetResolution(notched.shape.width, notched.shape.height);
        Screen::SetSafeAreaOverride(notched.safe);
        StartGame();
        const Rect screenRect{0, 0, static_cast<float>(notched.shape.width),
                              static_cast<float>(notched.shape.height)};
        GameObject& main = Find("OfficeInterface/GeneralCanvas");
        for (int room : {1, 4}) {
            main.GetComponentInChildren<UIOfficeRoomsPanel>()->ChangeRoom(room);
            Seconds(1);
            CheckScreen(main, notched.safe);
        }
        std::vector<PanelCase> panels = Panels();
        panels.push_back({"CanvasMissions", &UIOfficeManager::ShowCanvasMissions});
        for (const PanelCase& panel : panels) {
            (UIOfficeManager::instance.get()->*panel.show)();
            Seconds(1);
            GameObject& screen = Find(std::string("OfficeInterface/") + panel.name);
            CheckScreen(screen, notched.safe);
            if (Transform* background = screen.transform().Find("Background")) {
                const Rect back = static_cast<RectTransform*>(background)->worldRect();
                EXPECT_TRUE(Inside(screenRect, back)) << panel.name << ": background " << Describe(back);
            }
            UIOfficeManager::instance->CloseOpenPanel();
            Seconds(1);
        }
        if (HasFailure()) return;
    }
}

} // namespace

namespace {

using OfficeButtonRowsTest = OfficeTest;

// The buttons of one row show their labels at one size, and Russian's long words do not shrink them to a
// whisper: the garage's My cars, Shop and Upgrade, and the four room buttons.
TEST_F(OfficeButtonRowsTest, ARowOfButtonsSharesOneReadableFontSize) {
    Application::SetSystemLanguageOverride(SystemLanguage::Russian);
    StartGame();
    GameObject& main = Find("OfficeInterface/GeneralCanvas");
    main.GetComponentInChildren<UIOfficeRoomsPanel>()->ChangeRoom(4);
    Seconds(1);
    const char* rows[][4] = {
        {"Actions/GarageActions/Content/MyCarsButton", "Actions/GarageActions/Content/ShopButton",
         "Actions/GarageActions/Content/UpgradeButton", nullptr},
        {"RoomsPanel/ButtonWorkspace", "RoomsPanel/ButtonTofuMachine", "RoomsPanel/ButtonStorage",
         "RoomsPanel/ButtonGarage"},
    };
    for (const auto& row : rows) {
        float first = 0;
        for (const char* path : row) {
            if (!path) continue;
            Text* label =
                Find(std::string("OfficeInterface/GeneralCanvas/") + path + "/Label").GetComponent<Text>();
            ASSERT_TRUE(label) << path;
            const float size = label->shownFontSize();
            if (first == 0) first = size;
            EXPECT_NEAR(size, first, 0.5f) << path << " \"" << label->text() << "\"";
            EXPECT_GE(size, 34) << path << " \"" << label->text() << "\"";
        }
    }
}

} // namespace
