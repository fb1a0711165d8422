/*
 * Loads small test scenes and checks which message box answers SimpleMessageScript::ShowMessage,
 * how its text is prepared and how it closes. The fixture registers Boxes1 and Boxes2, whose
 * builders run on loading, and a test runs one frame after a load before it looks at the static
 * instance. That static state is reset before and after a test, so a box from one test cannot pass
 * for the box of the next.
 */
#include <string>

#include "content/race/MessageBoxBuilder.h"
#include "content/sprites/GameSprites.h"
#include "office/SimpleMessageScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace {

class SimpleMessageScriptTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SimpleMessageScript::ResetStatics();
        GameSprites::Build();
        // A scene with a canvas and `boxes` message boxes on it.
        for (int boxes : {1, 2})
            SceneManager::RegisterScene("Boxes" + std::to_string(boxes), [boxes](Scene&) {
                GameObject& canvas = GameObject::CreateWith<RectTransform>("Canvas");
                canvas.AddComponent<Canvas>();
                // Names follow the building order, so Box0 is the box built first; the first test
                // relies on this.
                for (int i = 0; i < boxes; ++i)
                    MessageBoxBuilder::Build(canvas.transform())
                        .gameObject()
                        .SetName("Box" + std::to_string(i));
            });
    }
    void TearDown() override {
        SimpleMessageScript::ResetStatics();
        EngineTest::TearDown();
    }
};

TEST_F(SimpleMessageScriptTest, AMessageShowsOnTheScenesFirstBoxUntilItsButtonClosesIt) {
    SceneManager::LoadScene("Boxes2");
    Engine::Frame();
    ASSERT_TRUE(SimpleMessageScript::instance);
    SimpleMessageScript& box = *SimpleMessageScript::instance;
    EXPECT_EQ(box.gameObject().name(), "Box0");
    EXPECT_FALSE(box.IsShown());

    // Texts from the localization table mark their line breaks with backslash, backslash, "n".
    SimpleMessageScript::ShowMessage("The tofu is ready.\\\\nCome and get it!");
    EXPECT_TRUE(box.IsShown());
    // Three characters, two backslashes and the n, become one line break.
    EXPECT_EQ(box.messageText->text(), "The tofu is ready.\nCome and get it!");
    EXPECT_TRUE(box.messageAnimator->GetCurrentAnimatorStateInfo(0).IsName("ShowSimpleMessage"));

    // Pressing the real button also checks that the builder connected it to the box.
    box.messageCanvas->transform().Find("Panel/Button")->gameObject().GetComponent<Button>()->Press();
    EXPECT_FALSE(box.IsShown());
}

TEST_F(SimpleMessageScriptTest, TheBoxOfANewSceneTakesOverFromTheDestroyedOne) {
    SceneManager::LoadScene("Boxes1");
    Engine::Frame();
    Ref<SimpleMessageScript> first = SimpleMessageScript::instance;
    SceneManager::LoadScene("Boxes1");
    Engine::Frame();
    // The Ref reads empty once its box is destroyed, although the same scene was loaded again.
    EXPECT_FALSE(first);
    ASSERT_TRUE(SimpleMessageScript::instance);
    SimpleMessageScript::ShowMessage("Again");
    EXPECT_TRUE(SimpleMessageScript::instance->IsShown());
}

// No scene is loaded here, so the call has to cope with an empty instance and must not create one.
TEST_F(SimpleMessageScriptTest, WithoutABoxAMessageIsOnlyLogged) {
    SimpleMessageScript::ShowMessage("Nobody sees this");
    EXPECT_FALSE(SimpleMessageScript::instance);
}

} // namespace
