#include "office/SimpleMessageScript.h"

#include <string_view>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Text.h"
#include "shell/AudioManager.h"

namespace {
// Texts of the localization table mark their line breaks with backslash, backslash, "n".
std::string WithLineBreaks(const std::string& text) {
    const std::string_view marker = "\\\\n";
    std::string shown;
    shown.reserve(text.size());
    std::string_view rest = text;
    for (size_t at = rest.find(marker); at != std::string_view::npos; at = rest.find(marker)) {
        shown.append(rest.substr(0, at));
        shown.push_back('\n');
        rest.remove_prefix(at + marker.size());
    }
    shown.append(rest);
    return shown;
}
} // namespace

void SimpleMessageScript::Awake() {
    // The box of a destroyed scene reads as empty, so the first box of a new scene takes over.
    if (!instance) instance = this;
}

void SimpleMessageScript::OnDestroy() {
    // The old scene is torn down before the new one is built, but its objects are freed only at the end of
    // the frame; letting go here is what lets the new scene's box take over.
    if (instance == this) instance.reset();
}

void SimpleMessageScript::ShowMessage(const std::string& message) {
    SimpleMessageScript* box = instance.get();
    if (!box) {
        Debug::LogWarning("SimpleMessageScript: no message box in this scene for \"" + message + "\"");
        return;
    }
    if (box->messageText) box->messageText->SetText(WithLineBreaks(message));
    if (box->messageCanvas) box->messageCanvas->SetActive(true);
    if (box->messageAnimator) box->messageAnimator->Play("ShowSimpleMessage", 0, 0);
}

void SimpleMessageScript::HideMessage() {
    AudioManager::PlayButonClick();
    if (messageCanvas) messageCanvas->SetActive(false);
}

bool SimpleMessageScript::IsShown() const {
    return messageCanvas && messageCanvas->activeSelf();
}

void SimpleMessageScript::ResetStatics() {
    instance.reset();
}
