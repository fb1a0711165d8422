/*
 * Checks the label that counts the letters in an input field and keeps the submit button off while
 * the field is empty. The counter is given its field, button and label before the first frame;
 * from then on each SetText updates label and button at once, with no frame between.
 */
#include <gtest/gtest.h>

#include "office/TextCounter.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace {

class TextCounterTest : public EngineTest {};

TEST_F(TextCounterTest, ShowsLengthAndLimitAndGuardsTheSubmitButton) {
    InputField& input = GameObject::CreateWith<RectTransform>("Input").AddComponent<InputField>();
    input.SetCharacterLimit(500);
    Button& send = GameObject::CreateWith<RectTransform>("Send").AddComponent<Button>();
    GameObject& counterObject = GameObject::CreateWith<RectTransform>("Counter");
    Text& label = counterObject.AddComponent<Text>();
    TextCounter& counter = counterObject.AddComponent<TextCounter>();
    counter.inputField = input;
    counter.submitButton = send;
    counter.t = label;
    Engine::Frame();
    // The limit was taken from the input field; the test did not set it on the counter.
    EXPECT_EQ(counter.limit, 500);
    EXPECT_EQ(label.text(), "0/500");
    EXPECT_FALSE(send.interactable());
    input.SetText("a");
    EXPECT_EQ(label.text(), "1/500");
    EXPECT_TRUE(send.interactable());
    // Letters, not bytes.
    input.SetText("Привет, мир!");
    // Nine Cyrillic letters, a comma, a space and an exclamation mark make 12; in UTF-8 they take
    // 21 bytes.
    EXPECT_EQ(label.text(), "12/500");
    input.SetText("");
    EXPECT_FALSE(send.interactable());
}

} // namespace
