#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class CanvasLanguage;
class Image;

// The language button of the settings screen: shows the active language's flag each time it appears.
class SettingLanguageButtonImage : public Behaviour {
public:
    // The language screen, whose rows hold the flags; set on the scene.
    Ref<CanvasLanguage> canvasLang;
    // The button's picture; set on the scene.
    Ref<Image> img;

    // Shows the active language's flag.
    void OnEnable() override;
};
