#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/input/Input.h"
#include "platform/render/Graphics.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace {
// The interface as the player reaches it: through Input's injection path, the same way the window's events
// come in, never through the event system's own queue.
class UiInputTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = &MakeCanvas();
        Image& face = MakeImage("button", canvas->transform(), {0, 300}, {300, 120});
        button = &face.gameObject().AddComponent<Button>();
        button->onClick().Subscribe([this] { ++clicks; });
        Engine::Frame();
    }
    static constexpr glm::vec2 kOnButton{540, 1260};
    // "Deliver fresh tofu": 40 bytes, more than one piece of the platform's text input holds.
    static constexpr const char* kTyped = "\u0414\u043e\u0441\u0442\u0430\u0432\u044c\u0442\u0435 "
                                          "\u0441\u0432\u0435\u0436\u0438\u0439 \u0442\u043e\u0444\u0443";
    static constexpr const char* kAfterBackspaces = "\u0414\u043e\u0441\u0442\u0430\u0432\u044c\u0442\u0435 "
                                                    "\u0441\u0432\u0435\u0436\u0438\u0439 \u0442\u043e";
    static constexpr glm::vec2 kOffButton{540, 400};
    Canvas* canvas = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};
} // namespace

TEST_F(UiInputTest, FingersAndTheMouseThroughInputClickButtons) {
    struct Case {
        const char* what;
        std::function<void()> press, release;
        int clicks;
    };
    const Case cases[] = {
        {"a finger lifted on the button", [] { Input::InjectTouch(42, TouchPhase::Began, kOnButton); },
         [] { Input::InjectTouch(42, TouchPhase::Ended, kOnButton); }, 1},
        {"a finger slid off before it is lifted",
         [] { Input::InjectTouch(42, TouchPhase::Began, kOnButton); },
         [] {
             Input::InjectTouch(42, TouchPhase::Moved, kOffButton);
             Input::InjectTouch(42, TouchPhase::Ended, kOffButton);
         },
         0},
        {"the mouse's left button", [] { Input::InjectMouseButton(0, true, kOnButton); },
         [] { Input::InjectMouseButton(0, false, kOnButton); }, 1},
        {"a press taken away by a focus loss", [] { Input::InjectTouch(42, TouchPhase::Began, kOnButton); },
         [] { Input::InjectFocus(false); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks = 0;
        c.press();
        Engine::Frame();
        EXPECT_TRUE(EventSystem::current().IsPointerOverGameObject(Input::GetTouch(0).fingerId));
        c.release();
        Engine::Frame();
        EXPECT_EQ(clicks, c.clicks);
        Input::InjectFocus(true);
        Engine::RunFrames(2);
    }
}

// A tap that begins and ends between two frames still clicks, one frame later.
TEST_F(UiInputTest, ATapWithinOneFrameClicksOnce) {
    Input::InjectTouch(5, TouchPhase::Began, kOnButton);
    Input::InjectTouch(5, TouchPhase::Ended, kOnButton);
    Engine::Frame();
    Engine::Frame();
    EXPECT_EQ(clicks, 1);
    Engine::RunFrames(3);
    EXPECT_EQ(clicks, 1);
}

// On the desktop the mouse is pointer 0 between presses too: moving it over a button tells the event system
// that the pointer is over the interface, and the button shows its highlight.
TEST_F(UiInputTest, TheMouseHoveringOverAButtonIsPointerZero) {
    Input::InjectMouseMove(kOnButton);
    Engine::Frame();
    EXPECT_TRUE(EventSystem::current().IsPointerOverGameObject());
    EXPECT_EQ(button->currentState(), Selectable::State::Highlighted);
    Input::InjectMouseMove(kOffButton);
    Engine::Frame();
    EXPECT_FALSE(EventSystem::current().IsPointerOverGameObject());
    EXPECT_EQ(button->currentState(), Selectable::State::Normal);
    EXPECT_EQ(clicks, 0);
}

// Text typed on the keyboard reaches the field that has the focus, and the platform's text input is on
// exactly while a field has it.
TEST_F(UiInputTest, TypedTextAndEditingKeysGoToTheFocusedField) {
    Image& box = MakeImage("field", canvas->transform(), {0, -300}, {800, 120});
    InputField& field = box.gameObject().AddComponent<InputField>();
    RectTransform& label =
        MakeRect("text", box.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    field.SetTextComponent(&label.gameObject().AddComponent<Text>());
    Engine::Frame();
    auto tap = [](glm::vec2 at) {
        Input::InjectTouch(1, TouchPhase::Began, at);
        Engine::Frame();
        Input::InjectTouch(1, TouchPhase::Ended, at);
        Engine::Frame();
    };
    auto type = [](const std::function<void()>& inject) {
        inject();
        Engine::Frame();
    };

    type([] { Input::InjectText("lost"); });
    EXPECT_EQ(field.text(), "");
    EXPECT_FALSE(Input::textInputActive());

    tap({540, 660});
    EXPECT_TRUE(field.isFocused());
    EXPECT_TRUE(Input::textInputActive());
    // Longer than one piece of the platform's text input, cut between characters.
    type([] { Input::InjectText(kTyped); });
    EXPECT_EQ(field.text(), kTyped);
    type([] { Input::InjectKey("backspace", true); });
    type([] { Input::InjectKeyRepeat("backspace"); });
    type([] { Input::InjectKey("backspace", false); });
    EXPECT_EQ(field.text(), kAfterBackspaces);
    type([] {
        Input::InjectKey("home", true);
        Input::InjectKey("home", false);
        Input::InjectText("!");
    });
    EXPECT_EQ(field.text(), "!" + std::string(kAfterBackspaces));

    // Arrow keys steer while no field has the focus; they do not move a caret then.
    tap(kOffButton);
    EXPECT_FALSE(field.isFocused());
    EXPECT_FALSE(Input::textInputActive());
    int caret = field.caretPosition();
    type([] { Input::InjectKey("right", true); });
    EXPECT_EQ(field.caretPosition(), caret);
    EXPECT_TRUE(Input::GetKey("right"));
}

// The canvases follow the screen's size from one frame to the next, as when the window is resized.
TEST_F(UiInputTest, ButtonsFollowTheScreenWhenItIsResized) {
    Screen::SetResolution(540, 960);
    Engine::Frame();
    EXPECT_NEAR(canvas->scaleFactor(), 0.5f, 1e-6f);
    Input::InjectTouch(2, TouchPhase::Began, kOnButton * 0.5f);
    Engine::Frame();
    Input::InjectTouch(2, TouchPhase::Ended, kOnButton * 0.5f);
    Engine::Frame();
    EXPECT_EQ(clicks, 1);
}

// Without a GPU (headless --bench) the interface's draw calls are counted from its draw list.
TEST_F(UiInputTest, WithoutAGpuTheInterfaceDrawCallsAreCounted) {
    struct Restore {
        ~Restore() { Graphics::SetCountWithoutContext(false); }
    } restore;
    Graphics::SetCountWithoutContext(true);
    Engine::Frame();
    int withButton = Graphics::lastFrameStats().drawCalls;
    button->gameObject().SetActive(false);
    Engine::Frame();
    EXPECT_EQ(Graphics::lastFrameStats().drawCalls, withButton - 1);
    EXPECT_EQ(UiSystem::Get().drawList().batches().size(), 0u);
}
