/*
 * Drives a sinking button through presses and its enabled and disabled states, checking after each
 * step which picture it shows and where its label sits. The fixture builds the button inside a
 * loaded scene and records the label's resting place, which the tests then measure against.
 * Handlers are called directly on the script, so no touch input is involved.
 */
#include "office/ButtonPushScript.h"
#include "content/ui/UiKit.h"
#include "content/sprites/GameSprites.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace {

class ButtonPushScriptTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The sprites are built before the scene whose button shows them.
        GameSprites::Build();
        // Built as a scene is, so the button wakes up with the fields its builder set.
        SceneManager::RegisterScene("Button", [this](Scene&) {
            GameObject& canvas = GameObject::CreateWith<RectTransform>("Canvas");
            canvas.AddComponent<Canvas>();
            made = UiKit::SinkingButton("Button", canvas.transform(), {0.5f, 0.5f}, {0, 0}, {400, 150},
                                           UiKit::kGreen, "Go");
        });
        SceneManager::LoadScene("Button");
        Engine::Frame();
        // The scene's builder fills `made`, so these are read only after the load and one frame.
        push = made.push;
        face = &made.object->transform().Find("Face")->gameObject();
        rest = face->transform().localPosition();
    }
    const std::shared_ptr<Sprite>& shown() const { return made.object->GetComponent<Image>()->sprite(); }
    UiKit::PushButton made;
    ButtonPushScript* push = nullptr;
    GameObject* face = nullptr;
    glm::vec3 rest{0.0f};
    PointerEventData pointer;
};

TEST_F(ButtonPushScriptTest, APressSinksTheLabelAndShowsThePushedPictureUntilTheFingerLifts) {
    push->OnPointerDown(pointer);
    EXPECT_EQ(shown(), push->pushedButtonSprite);
    // Measured from the recorded rest: a label resting at y = 0 would now be at -10.
    EXPECT_EQ(face->transform().localPosition(), rest - glm::vec3(0, 10, 0));
    push->OnPointerUp(pointer);
    EXPECT_EQ(shown(), push->normalButtonSprite);
    EXPECT_EQ(face->transform().localPosition(), rest);
}

TEST_F(ButtonPushScriptTest, TheThreeLooksAndAButtonThatCannotBePressedIgnoresFingers) {
    push->DisableRedButton();
    EXPECT_EQ(shown(), push->disabledButtonSprite);
    EXPECT_FALSE(made.button->IsInteractable());
    push->OnPointerDown(pointer);
    EXPECT_EQ(shown(), push->disabledButtonSprite);
    EXPECT_EQ(face->transform().localPosition(), rest);

    // Looks like the normal button yet stays unpressable, so the picture alone does not tell the
    // state.
    push->DisableGreenButton();
    EXPECT_EQ(shown(), push->normalButtonSprite);
    EXPECT_FALSE(made.button->IsInteractable());
    push->EnableButton();
    EXPECT_TRUE(made.button->IsInteractable());
    // The same call that was ignored while disabled now takes effect.
    push->OnPointerDown(pointer);
    EXPECT_EQ(shown(), push->pushedButtonSprite);
}

} // namespace
