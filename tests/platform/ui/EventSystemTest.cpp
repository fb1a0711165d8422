#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"

namespace {
using Phase = EventSystem::Phase;

// Records the pointer events an object receives, as a game component on a button would.
class Recorder : public Behaviour, public PointerHandler {
public:
    Recorder() : PointerHandler(kPointerDown | kPointerUp | kPointerClick) {}
    void OnPointerDown(PointerEventData&) override { log.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { log.push_back("click"); }
    std::vector<std::string> log;
};

class EventSystemTest : public UiTest {
protected:
    // A canvas at 1:1 scale so that canvas units are screen pixels; its centre is (540, 960).
    void SetUp() override {
        UiTest::SetUp();
        canvas = &MakeCanvas();
    }
    Button& MakeButton(const std::string& name, glm::vec2 position, int* clicks) {
        Image& image = MakeImage(name, canvas->transform(), position, {200, 100});
        Button& button = image.gameObject().AddComponent<Button>();
        button.onClick().Subscribe([clicks] { ++*clicks; });
        return button;
    }
    void Tap(glm::vec2 at, int finger = 1) {
        EventSystem::current().SubmitPointer(finger, at, Phase::Began);
        EventSystem::current().SubmitPointer(finger, at, Phase::Ended);
        Engine::Frame();
    }
    static glm::vec2 Screen(glm::vec2 canvasPoint) { return canvasPoint + glm::vec2(540, 960); }
    Canvas* canvas = nullptr;
};
} // namespace

TEST_F(EventSystemTest, TheTopmostTargetInDrawOrderTakesThePointer) {
    int lowerClicks = 0, upperClicks = 0;
    MakeButton("lower", {0, 0}, &lowerClicks);
    Button& upper = MakeButton("upper", {50, 0}, &upperClicks);
    Engine::Frame();

    Tap(Screen({60, 0})); // both buttons are under the finger; the later sibling draws on top
    EXPECT_EQ(upperClicks, 1);
    EXPECT_EQ(lowerClicks, 0);

    upper.transform().SetAsFirstSibling(); // now drawn first, so below
    Tap(Screen({60, 0}));
    EXPECT_EQ(lowerClicks, 1);

    // A canvas with a higher sorting order draws over the first, wherever it is in the hierarchy.
    Canvas& overlay = MakeCanvas();
    overlay.SetSortingOrder(5);
    int overlayClicks = 0;
    Image& cover = MakeImage("cover", overlay.transform(), {0, 0}, {400, 400});
    cover.gameObject().AddComponent<Button>().onClick().Subscribe([&] { ++overlayClicks; });
    overlay.transform().SetAsFirstSibling();
    Tap(Screen({60, 0}));
    EXPECT_EQ(overlayClicks, 1);
    EXPECT_EQ(lowerClicks + upperClicks, 2);
}

TEST_F(EventSystemTest, GroupsAndRaycastTargetSwitchesDecideWhatCatchesPointers) {
    int backClicks = 0, frontClicks = 0;
    Button& back = MakeButton("back", {0, 0}, &backClicks);
    Button& front = MakeButton("front", {0, 0}, &frontClicks);
    Image& frontImage = *front.GetComponent<Image>();
    CanvasGroup& group = front.gameObject().AddComponent<CanvasGroup>();
    Engine::Frame();
    glm::vec2 at = Screen({0, 0});

    struct Step {
        const char* what;
        bool raycastTarget, blocksRaycasts, interactable;
        int front, back; // expected click counts after the tap
        bool over;
    };
    const Step steps[] = {
        {"front catches", true, true, true, 1, 0, true},
        {"group lets pointers through", true, false, true, 1, 1, true},
        {"image is no target", false, true, true, 1, 2, true},
        {"locked group still blocks but does not click", true, true, false, 1, 2, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        frontImage.SetRaycastTarget(s.raycastTarget);
        group.SetBlocksRaycasts(s.blocksRaycasts);
        group.SetInteractable(s.interactable);
        Tap(at);
        EXPECT_EQ(frontClicks, s.front);
        EXPECT_EQ(backClicks, s.back);
        EventSystem::current().SubmitPointer(3, at, Phase::Began);
        Engine::Frame();
        EXPECT_EQ(EventSystem::current().IsPointerOverGameObject(3), s.over);
        EventSystem::current().SubmitPointer(3, at, Phase::Canceled);
        Engine::Frame();
    }
    // Nothing catches the pointer once every graphic there lets it through.
    back.GetComponent<Image>()->SetRaycastTarget(false);
    frontImage.SetRaycastTarget(false);
    EventSystem::current().SubmitPointer(0, at, Phase::Moved);
    Engine::Frame();
    EXPECT_FALSE(EventSystem::current().IsPointerOverGameObject());
}

TEST_F(EventSystemTest, AClickNeedsDownAndUpOnTheSameButton) {
    int aClicks = 0, bClicks = 0;
    Button& a = MakeButton("a", {-300, 0}, &aClicks);
    MakeButton("b", {300, 0}, &bClicks);
    Recorder& recorder = a.gameObject().AddComponent<Recorder>();
    Engine::Frame();
    EventSystem& events = EventSystem::current();

    events.SubmitPointer(1, Screen({-300, 0}), Phase::Began);
    events.SubmitPointer(1, Screen({300, 0}), Phase::Ended); // slid off onto the other button
    Engine::Frame();
    EXPECT_EQ(aClicks + bClicks, 0);
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"down", "up"})); // the press still ends where it began

    events.SubmitPointer(1, Screen({300, 0}), Phase::Began);
    events.SubmitPointer(1, Screen({-300, 0}), Phase::Ended);
    Engine::Frame();
    EXPECT_EQ(aClicks + bClicks, 0);

    recorder.log.clear();
    Tap(Screen({-300, 0}));
    EXPECT_EQ(aClicks, 1);
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"down", "up", "click"}));

    a.SetInteractable(false); // a locked button takes no click; its game components still hear the press
    Tap(Screen({-300, 0}));
    EXPECT_EQ(aClicks, 1);
}

TEST_F(EventSystemTest, DraggingAListCancelsThePressOfTheButtonUnderTheFinger) {
    RectTransform& view =
        MakeRect("view", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    view.gameObject().AddComponent<Image>();
    view.gameObject().AddComponent<RectMask2D>();
    RectTransform& content = MakeRect("content", view, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1200});
    ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();
    scroll.SetContent(&content);
    scroll.SetInertia(false);
    int clicks = 0;
    Image& row = MakeImage("row", content, {0, 0}, {300, 100});
    row.rectTransform().Place({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -10}, {300, 100});
    row.gameObject().AddComponent<Button>().onClick().Subscribe([&] { ++clicks; });
    Engine::Frame();

    glm::vec2 start = Screen({0, 150});
    EventSystem& events = EventSystem::current();
    events.SubmitPointer(1, start, Phase::Began);
    Engine::Frame();
    for (int i = 1; i <= 10; ++i) {
        events.SubmitPointer(1, start + glm::vec2(0, 20 * i), Phase::Moved);
        Engine::Frame();
    }
    events.SubmitPointer(1, start + glm::vec2(0, 200), Phase::Ended);
    Engine::Frame();
    EXPECT_EQ(clicks, 0);
    // The list follows the finger from where the drag began, past the 10-pixel drag threshold.
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 180.0f / 800.0f, 1e-3);

    // Rows scrolled out of the mask no longer catch pointers there.
    scroll.SetVerticalNormalizedPosition(1);
    Engine::Frame();
    EXPECT_EQ(events.Raycast(Screen({0, 150})), &view.gameObject()); // the row lies above the view now
}
