/*
 * Copies the active language's flag at each enabling, keeping the old picture if there is none.
 */
#include "office/SettingLanguageButtonImage.h"

#include "office/CanvasLanguage.h"
#include "platform/ui/Image.h"

void SettingLanguageButtonImage::OnEnable() {
    if (!canvasLang || !img) return;
    if (auto flag = canvasLang->GetActiveLangSprite()) img->SetSprite(flag);
}
