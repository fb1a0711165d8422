#pragma once
#include "platform/core/Ref.h"
#include "state/VarKeeper.h"

class FillBar;
class Text;

// The car's four values as the garage and the shop show them: speed, acceleration and control on a scale of
// 0 to 10, the tofu capacity on a scale of 0 to 20, each as a number and a gliding bar.
namespace CarStats {
// The labels and bars of one screen.
struct Views {
    Ref<Text> speed, acceleration, control, weight;
    Ref<FillBar> speedBar, accelerationBar, controlBar, weightBar;
};
// Shows `car` on the views.
void Show(const VarKeeper::Vehicle& car, const Views& views);
// The money label ("N0" of sv-SE) and the tofu label ("# ##0"), while the screen is shown.
void ShowResources(const Ref<Text>& money, const Ref<Text>& tofu, bool shown);
} // namespace CarStats
