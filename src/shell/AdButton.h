#pragma once
#include "platform/core/Behaviour.h"

// A button that asks for a rewarded ad of one kind.
class AdButton : public Behaviour {
public:
    // Listens to the button on the same object.
    void Awake() override;
    // Asks for the ad.
    void OnClick();

    // The kind of ad (see AdManager::Kind).
    int type = 0;
};
