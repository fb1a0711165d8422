/*
 * Builds the form in which a player writes to support, and links its parts to each other. The
 * input field is shared: the counter reads it and also holds the send button, while UserFeedback
 * holds it for submitting. The parts are therefore created first and cross-linked at the end. The
 * manager finally receives the panel as its support canvas.
 */
#include "content/office/SupportPanel.h"

#include "content/office/OfficeSceneContext.h"
#include "content/ui/UiKit.h"
#include "office/TextCounter.h"
#include "office/UIOfficeManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/UserFeedback.h"

namespace SupportPanel {
using namespace UiKit;

void AddTo(OfficeSceneContext& office) {
    // The support panel: the player's message, its character counter and the send button.
    GameObject& support = Panel(office.canvas, "CanvasSupport", "SUPPORT",
                                office.Call(&UIOfficeManager::HideCanvasSupport), 1400);
    Transform& supportCard = *support.transform().Find("Card");
    RectTransform& supportText = Box("Text", supportCard, {0.5f, 1}, {0.5f, 1}, {0, -230}, {820, 200});
    LocalizedLabel(supportText, "SUPPORT_TEXT", kBodySize, kInk);
    RectTransform& field = Box("MessageField", supportCard, {0.5f, 1}, {0.5f, 1}, {0, -470}, {820, 560});
    Picture(field, "Sprites/Panel", Color::FromBytes(244, 240, 234), true);
    InputField& input = field.gameObject().AddComponent<InputField>();
    // Centred in the 820 x 560 field, this leaves a margin of 30 on every side. The placeholder
    // below uses the same rectangle, so the hint stands where the typed text will appear.
    RectTransform& typedRect = Box("Text", field, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {760, 500});
    Text& typed = Label(typedRect, "", 44, kInk, TextAnchor::UpperLeft);
    typed.SetFontStyle(FontStyle::Normal);
    RectTransform& hintRect = Box("Placeholder", field, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {760, 500});
    Text& hint = LocalizedLabel(hintRect, "SUPPORT_PLACEHOLDER", 44, kMuted, TextAnchor::UpperLeft);
    hint.SetFontStyle(FontStyle::Normal);
    input.SetTextComponent(&typed);
    input.SetPlaceholder(&hint);
    input.SetCharacterLimit(500);
    // Enter starts a new line in this mode instead of ending the input, so the message is sent by
    // the button.
    input.SetLineType(InputField::LineType::MultiLineNewline);
    // The field ends at -470 - 560 = -1030, so the counter starts 15 units below it.
    RectTransform& counterRect = Box("Counter", supportCard, {1, 1}, {1, 1}, {-80, -1045}, {300, 70});
    auto& counter = counterRect.gameObject().AddComponent<TextCounter>();
    counter.t = &Label(counterRect, "", 40, kMuted, TextAnchor::MiddleRight);
    counter.inputField = &input;
    auto& feedback = support.AddComponent<UserFeedback>();
    // The send callback outlives this function, so it holds a Ref and submits only while the form
    // exists.
    Ref<UserFeedback> form = &feedback;
    Button& send = TextButton(
        "SendButton", supportCard, {0.5f, 1}, {0, -1230}, {760, 170}, kGreen, "SEND",
        [form] {
            if (form) form->Submit();
        },
        "mail");
    // Set here because the counter is built before the button exists.
    counter.submitButton = &send;
    feedback.inputField = &input;
    feedback.uIOfficeManager = &office.manager;
    // The wait layer is made on the office canvas, not inside the support card.
    feedback.waitingPanel = &WaitLayer(office.canvas, "SendingWait", "SENDING", "refresh");
    office.manager.canvasSupport.canvas = support;
}

} // namespace SupportPanel
