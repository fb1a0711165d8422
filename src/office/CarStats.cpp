/*
 * Writes a car's values and the player's resources to a screen's labels and bars, skipping views
 * that are not set.
 */
#include "office/CarStats.h"

#include <string>

#include "office/FillBar.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Text.h"

namespace CarStats {

namespace {
void One(const Ref<Text>& label, const Ref<FillBar>& bar, int value, float max) {
    if (label) label->SetText(std::to_string(value));
    // The number changes at once while the bar glides to it from wherever it stands.
    if (bar) bar->StartMove(static_cast<float>(value), 0, max);
}
} // namespace

void Show(const VarKeeper::Vehicle& car, const Views& views) {
    One(views.speed, views.speedBar, car.speed, 10);
    One(views.acceleration, views.accelerationBar, car.acceleration, 10);
    One(views.control, views.controlBar, car.control, 10);
    // Weight has twice the scale of the others: a value of 10 fills half of this bar but the whole
    // of the speed bar.
    One(views.weight, views.weightBar, car.weight, 20);
}

void ShowResources(const Ref<Text>& money, const Ref<Text>& tofu, bool shown) {
    if (!shown) return;
    if (money) money->SetText(NumberFormat::N0(VarKeeper::GetPlayerMoney()));
    if (tofu) tofu->SetText(NumberFormat::Custom(VarKeeper::GetTotalTofu(), "# ##0"));
}

} // namespace CarStats
