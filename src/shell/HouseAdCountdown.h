#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Text;
class Image;

// The countdown of a house ad: the seconds left on its label, and a bar that empties as the ad plays.
class HouseAdCountdown : public Behaviour {
public:
    void Update() override;

    Ref<Text> label;
    Ref<Image> bar;
};
