#pragma once
// The feedback form of the support screen: the player's message goes to the report service with the game's
// version, the device and the recent log lines.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class GameObject;
class InputField;
class UIOfficeManager;

class UserFeedback : public Behaviour {
public:
    // Configures the report client and sends the liveness ping.
    void Start() override;
    // Lets the report client advance.
    void Update() override;
    // The send button: the click, the waiting layer, then the report.
    void Submit();

    Ref<GameObject> waitingPanel;
    Ref<InputField> inputField;
    Ref<UIOfficeManager> uIOfficeManager;
};

// Makes sure a report client exists, with the service's defaults.
class UserReportingConfigureOnly : public Behaviour {
public:
    void Start() override;
};
