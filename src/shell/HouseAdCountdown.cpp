/*
 * Each frame, shows the rewarded ad's remaining seconds rounded up, so 4.2 reads 5, and the bar's
 * matching fraction.
 */
#include "shell/HouseAdCountdown.h"

#include <cmath>
#include <string>

#include "platform/services/RewardedAds.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void HouseAdCountdown::Update() {
    float left = RewardedAds::secondsLeft();
    if (label) label->SetText(std::to_string(static_cast<int>(std::ceil(left))));
    if (bar) bar->SetFillAmount(left / RewardedAds::kAdSeconds);
}
