#include "state/ToggleDefaultValue.h"

#include "platform/ui/Toggle.h"
#include "state/VarKeeper.h"

void ToggleDefaultValue::Awake() {
    Toggle* toggle = GetComponent<Toggle>();
    if (!toggle) return;
    bool on = false;
    switch (toggleType) {
    case ToggleType::shadows:
        on = VarKeeper::GetShadowsStatus();
        break;
    case ToggleType::sound:
        on = VarKeeper::GetSoundStatus();
        break;
    case ToggleType::music:
        on = VarKeeper::GetMusicStatus();
        break;
    case ToggleType::bloom:
        on = VarKeeper::GetBloomStatus();
        break;
    }
    // Setting the switch must not count as the player flipping it (no click, nothing stored).
    toggle->SetIsOnWithoutNotify(on);
}
